// Tables: a QTableView over a model that asks the core table for each cell as the
// view paints it, so only the rows in sight are ever formatted. The view's own
// accessibility exposes it as a table, headings included.
//
// Rows arrive in bursts (a search appends them as it finds them): appended rows
// reach the view at most ten times a second (each time the view lays out and
// paints the rows in sight again, which would cost a fast search a third of its
// time at every frame); cleared rows and a moved current row at the host's next
// flush, as does everything held back before input is handled.

#include <QElapsedTimer>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>
#include <algorithm>

#include "qt/binding.h"
#include "qt/form_host.h"
#include "qt/grid_model.h"

namespace vt::qt {

using namespace forms;

namespace {

class TableModel : public QAbstractTableModel {
  public:
    TableModel(Table& table, QObject* parent) : QAbstractTableModel(parent), table_(table) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : rows_;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : cols_;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rows_ || index.column() >= cols_) return {};
        if (role == Qt::DisplayRole) return toQString(table_.cellText(index.row(), index.column()));
        if (role == Qt::TextAlignmentRole) return alignment(index.column());
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || section < 0 || section >= cols_) return {};
        if (role == Qt::DisplayRole) return toQString(table_.columns()[section].heading);
        if (role == Qt::TextAlignmentRole) return alignment(section);
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    std::uint64_t generation() const { return generation_; }
    /// Brings the model to the table's rows and columns: appended rows as such,
    /// anything else as a reset.
    void follow() {
        const int rows = table_.rowCount(), cols = static_cast<int>(table_.columns().size());
        if (cols != cols_ || generation_ != table_.generation() || rows < rows_) {
            beginResetModel();
            rows_ = rows, cols_ = cols, generation_ = table_.generation();
            endResetModel();
        } else if (rows > rows_) {
            beginInsertRows({}, rows_, rows - 1);
            rows_ = rows;
            endInsertRows();
        }
    }

  private:
    QVariant alignment(int col) const { return toQtAlignment(table_.columns()[col].align); }

    Table& table_;
    int rows_ = 0, cols_ = 0;
    std::uint64_t generation_ = 0;
};

class TableBinding : public Binding {
  public:
    TableBinding(FormHost& host, Table& table, QTableView* view)
        : Binding(host, table, view), table_(table), view_(view) {
        model_ = new TableModel(table, this);
        view->setModel(model_);
        view->verticalHeader()->hide();
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->horizontalHeader()->setHighlightSections(false);
        view->horizontalHeader()->setStretchLastSection(true);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setTabKeyNavigation(false);
        view->setWordWrap(false);
        view->setCornerButtonEnabled(false);
        connect(view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
            if (i.isValid()) table_.activateRow(i.row());
        });
        connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& current) {
                    if (applying_ || !current.isValid()) return;
                    fromWidget([&] { table_.setCurrentRow(current.row()); }, {});
                });
        connect(model_, &QAbstractItemModel::modelReset, this, [this] { applyColumns(); });
        appendTimer_.setSingleShot(true);
        connect(&appendTimer_, &QTimer::timeout, this, [this] {
            follow();
            applyCurrent();  // a row made current with the rows it needs
        });
    }

    void flush() override {
        follow();
        applyCurrent();
    }

  protected:
    void sync(Prop p) override {
        switch (p) {
            case Prop::Items:
                model_->follow();
                applyColumns();
                break;
            case Prop::Cells:
                if (table_.generation() != model_->generation()) {
                    host_.schedule(*this);
                } else if (!appendTimer_.isActive()) {
                    const qint64 since = lastAppend_.isValid() ? lastAppend_.elapsed() : kAppendMs;
                    appendTimer_.start(static_cast<int>(std::max<qint64>(0, kAppendMs - since)));
                }
                break;
            case Prop::Selection:
                host_.schedule(*this);
                break;
            default:
                Binding::sync(p);
        }
    }

  private:
    static constexpr qint64 kAppendMs = 100;

    void follow() {
        appendTimer_.stop();
        lastAppend_.start();
        model_->follow();
    }

    void applyColumns() {
        const auto& columns = table_.columns();
        for (int c = 0; c < static_cast<int>(columns.size()); ++c)
            view_->setColumnWidth(c, host_.toPx(columns[c].width));
        view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 4);
    }

    void applyCurrent() {
        const int row = table_.currentRow();
        const QModelIndex want = row < 0 ? QModelIndex() : model_->index(row, 0);
        if (view_->currentIndex().row() == row) return;
        Applying applying(applying_);
        if (want.isValid()) {
            view_->selectionModel()->setCurrentIndex(
                want, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            view_->scrollTo(want);
        } else {
            view_->selectionModel()->clear();
        }
    }

    Table& table_;
    QTableView* view_;
    TableModel* model_;
    QTimer appendTimer_;
    QElapsedTimer lastAppend_;
};

}  // namespace

std::unique_ptr<Binding> bindTable(FormHost& host, Table& table, QWidget* parent) {
    return std::make_unique<TableBinding>(host, table, new QTableView(parent));
}

}  // namespace vt::qt
