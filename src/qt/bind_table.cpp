// Tables: a QTableView over a model that asks the core table for each cell as the
// view paints it, so only the rows in sight are ever formatted. The view's own
// accessibility exposes it as a table, headings included.
//
// Rows arrive in bursts (a search appends them as it finds them): a change only
// marks the binding dirty, and the host's flush tells the view once per frame,
// as appended rows when only rows were added, as a reset when rows were cleared.

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

#include "qt/binding.h"
#include "qt/form_host.h"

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
    QVariant alignment(int col) const {
        const Align a = table_.columns()[col].align;
        const Qt::Alignment h = a == Align::Left     ? Qt::AlignLeft
                                : a == Align::Center ? Qt::AlignHCenter
                                                     : Qt::AlignRight;
        return static_cast<int>(h | Qt::AlignVCenter);
    }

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
    }

    void flush() override {
        model_->follow();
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
            case Prop::Selection:
                host_.schedule(*this);
                break;
            default:
                Binding::sync(p);
        }
    }

  private:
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
};

}  // namespace

std::unique_ptr<Binding> bindTable(FormHost& host, Table& table, QWidget* parent) {
    return std::make_unique<TableBinding>(host, table, new QTableView(parent));
}

}  // namespace vt::qt
