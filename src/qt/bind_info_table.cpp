// Info tables: a QTableWidget of two columns, the names read-only, the values
// editable while the core allows it. A value typed into a row is handed to the
// core only when Enter confirms it (leaving the editor otherwise drops it), and
// only after the editor closed, since the answer may show a message box; the row
// then shows what the core says. Qt's table is accessible by itself, so a screen
// reader reads every name and value.

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <functional>

#include "forms/info_table.h"
#include "qt/binding.h"

namespace vt::qt {

using namespace forms;

namespace {

class ValueDelegate : public QStyledItemDelegate {
  public:
    ValueDelegate(QObject* parent, std::function<void(int, const QString&)> entered)
        : QStyledItemDelegate(parent), entered_(std::move(entered)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* edit = new QLineEdit(parent);
        const int row = index.row();
        connect(edit, &QLineEdit::returnPressed, this, [this, edit, row] {
            QMetaObject::invokeMethod(
                const_cast<ValueDelegate*>(this),
                [this, row, text = edit->text()] { entered_(row, text); }, Qt::QueuedConnection);
        });
        return edit;
    }
    /// The core decides what the row shows; the typed text itself is never kept.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

  private:
    std::function<void(int, const QString&)> entered_;
};

class InfoTableBinding : public Binding {
  public:
    InfoTableBinding(FormHost& host, InfoTable& table, QTableWidget* widget)
        : Binding(host, table, widget), table_(table), view_(widget) {
        view_->setColumnCount(2);
        view_->verticalHeader()->hide();
        view_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        view_->horizontalHeader()->setStretchLastSection(true);
        view_->setSelectionBehavior(QAbstractItemView::SelectRows);
        view_->setSelectionMode(QAbstractItemView::SingleSelection);
        // Tab leaves the table for the window's next control, as in any dialog.
        view_->setTabKeyNavigation(false);
        view_->setWordWrap(false);
        view_->setItemDelegateForColumn(
            1, new ValueDelegate(this, [this](int row, const QString& text) {
                fromWidget([&] { table_.enterValue(row, toStdString(text)); },
                           {Prop::Cells, Prop::Value});
            }));
        connect(view_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
            if (applying_ || row < 0) return;
            fromWidget([&] { table_.setCurrentRow(row); }, {});
        });
    }

  protected:
    void sync(Prop p) override {
        switch (p) {
            case Prop::Items: {
                Applying applying(applying_);
                view_->setHorizontalHeaderLabels(
                    {toQString(table_.headings()[0]), toQString(table_.headings()[1])});
                view_->setRowCount(table_.rows());
                for (int r = 0; r < table_.rows(); ++r) {
                    auto* name = new QTableWidgetItem(toQString(table_.name(r)));
                    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                    view_->setItem(r, 0, name);
                    view_->setItem(r, 1, new QTableWidgetItem);
                }
                syncValues();
                syncCurrent();
                break;
            }
            case Prop::Cells:
            case Prop::Value: {
                Applying applying(applying_);
                syncValues();
                break;
            }
            case Prop::Selection: {
                Applying applying(applying_);
                syncCurrent();
                break;
            }
            default:
                Binding::sync(p);
        }
    }

  private:
    void syncValues() {
        const bool editable = table_.editable();
        view_->setEditTriggers(editable ? QAbstractItemView::DoubleClicked |
                                              QAbstractItemView::EditKeyPressed |
                                              QAbstractItemView::AnyKeyPressed
                                        : QAbstractItemView::NoEditTriggers);
        const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable |
                                    (editable ? Qt::ItemIsEditable : Qt::NoItemFlags);
        for (int r = 0; r < table_.rows() && r < view_->rowCount(); ++r) {
            QTableWidgetItem* item = view_->item(r, 1);
            const QString text = toQString(table_.value(r));
            if (item->text() != text) item->setText(text);
            if (item->flags() != flags) item->setFlags(flags);
        }
    }
    void syncCurrent() {
        if (table_.currentRow() >= 0 && view_->currentRow() != table_.currentRow())
            view_->setCurrentCell(table_.currentRow(), 1);
    }

    InfoTable& table_;
    QTableWidget* view_;
};

}  // namespace

std::unique_ptr<Binding> bindInfoTable(FormHost& host, InfoTable& table, QWidget* parent) {
    return std::make_unique<InfoTableBinding>(host, table, new QTableWidget(parent));
}

}  // namespace vt::qt
