// The file dialogs' lists: the drive list as a QComboBox of the volumes, the
// folder list as a QTreeWidget (the folder's ancestors opened down to it, its
// subfolders below; a double click on a row opens that folder, while Enter
// stays the dialog's default button), and the
// file list as a QListWidget (choosing a row, by mouse or keys, is a Click; a
// double click is a DblClick; with extended selection the core chooses what a
// click with Ctrl or Shift selects). The core lists the file system; these only
// show it.

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QStyle>
#include <QTreeWidget>

#include "forms/file_lists.h"
#include "qt/binding.h"
#include "qt/key_map.h"

namespace vt::qt {

using namespace forms;

namespace {

class DriveListBinding : public Binding {
  public:
    DriveListBinding(FormHost& host, DriveList& list, QComboBox* widget)
        : Binding(host, list, widget), list_(list), combo_(widget) {
        combo_->setEditable(false);
        connect(combo_, &QComboBox::activated, this, [this](int index) {
            if (applying_ || index < 0) return;
            const std::string drive = toStdString(combo_->itemText(index));
            fromWidget([&] { list_.setDrive(drive); }, {Prop::Value});
        });
    }

  protected:
    void sync(Prop p) override {
        if (p == Prop::Items) {
            QStringList items;
            for (const std::string& v : list_.items()) items << toQString(v);
            QStringList shown;
            for (int i = 0; i < combo_->count(); ++i) shown << combo_->itemText(i);
            if (shown != items) {
                Applying applying(applying_);
                combo_->clear();
                combo_->addItems(items);
            }
            sync(Prop::Value);
        } else if (p == Prop::Value) {
            const QString drive = toQString(list_.drive());
            Applying applying(applying_);
            int index = combo_->findText(drive);
            if (index < 0 && !drive.isEmpty()) {
                combo_->addItem(drive);  // a volume the system no longer lists
                index = combo_->count() - 1;
            }
            combo_->setCurrentIndex(index);
        } else {
            Binding::sync(p);
        }
    }

  private:
    DriveList& list_;
    QComboBox* combo_;
};

class DirListBinding : public Binding {
  public:
    DirListBinding(FormHost& host, DirList& list, QTreeWidget* widget)
        : Binding(host, list, widget), list_(list), tree_(widget) {
        tree_->setHeaderHidden(true);
        tree_->setRootIsDecorated(false);
        tree_->setItemsExpandable(false);
        tree_->setIndentation(12);
        tree_->setUniformRowHeights(true);
        connect(tree_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item, int) {
            if (applying_ || !item) return;
            const int row = item->data(0, Qt::UserRole).toInt();
            fromWidget([&] { list_.open(row); }, {Prop::Items});
        });
    }

  protected:
    void sync(Prop p) override {
        if (p == Prop::Items) {
            const std::vector<DirRow> rows = list_.rows();
            if (rows == shown_) return;
            Applying applying(applying_);
            shown_ = rows;
            tree_->clear();
            const QIcon open = tree_->style()->standardIcon(QStyle::SP_DirOpenIcon);
            const QIcon closed = tree_->style()->standardIcon(QStyle::SP_DirClosedIcon);
            QTreeWidgetItem* parent = nullptr;
            QTreeWidgetItem* current = nullptr;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
                item->setText(0, toQString(rows[i].label));
                item->setIcon(0, rows[i].open ? open : closed);
                item->setData(0, Qt::UserRole, static_cast<int>(i));
                item->setToolTip(0, toQString(rows[i].path));
                if (rows[i].open) {
                    parent = item;
                    current = item;
                }
            }
            tree_->expandAll();
            if (current) {
                tree_->setCurrentItem(current);
                tree_->scrollToItem(current);
            }
        } else {
            Binding::sync(p);
        }
    }

  private:
    DirList& list_;
    QTreeWidget* tree_;
    std::vector<DirRow> shown_;
};

class FileListBinding : public Binding {
  public:
    FileListBinding(FormHost& host, FileList& list, QListWidget* widget)
        : Binding(host, list, widget), list_(list), view_(widget) {
        view_->setUniformItemSizes(true);
        if (list_.multiSelect) {
            bindExtendedSelection();
            return;
        }
        view_->setSelectionMode(QAbstractItemView::SingleSelection);
        // Choosing a row by keys or by the mouse is a Click; a click on the row
        // already chosen is one too, but a press that just chose it is not counted twice.
        connect(view_, &QListWidget::currentRowChanged, this, [this](int row) {
            if (applying_ || row < 0) return;
            chosenByChange_ = row;
            fromWidget([&] { list_.clickItem(row); }, {Prop::Selection});
        });
        connect(view_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
            const int row = view_->row(item);
            if (applying_ || row < 0) return;
            if (std::exchange(chosenByChange_, -1) == row) return;
            fromWidget([&] { list_.clickItem(row); }, {Prop::Selection});
        });
        connect(view_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
            const int row = view_->row(item);
            if (applying_ || row < 0) return;
            chosenByChange_ = -1;
            fromWidget([&] { list_.dblClickItem(row); }, {Prop::Items, Prop::Selection});
        });
    }

  protected:
    void sync(Prop p) override {
        if (p == Prop::Items) {
            QStringList items;
            for (const std::string& name : list_.files()) items << toQString(name);
            QStringList shown;
            for (int i = 0; i < view_->count(); ++i) shown << view_->item(i)->text();
            if (shown != items) {
                Applying applying(applying_);
                view_->clear();
                view_->addItems(items);
            }
            sync(Prop::Selection);
        } else if (p == Prop::Selection) {
            if (list_.multiSelect) {
                syncExtendedSelection();
                return;
            }
            if (view_->currentRow() == list_.listIndex()) return;
            Applying applying(applying_);
            view_->setCurrentRow(list_.listIndex());
        } else {
            Binding::sync(p);
        }
    }

    // Extended selection: the core decides what a click selects, from the clicked row
    // and the click's own Shift and Ctrl, and the view shows its choice. Presses on
    // the rows go to the core instead of the view, so dragging selects nothing; keys
    // move and select in the view as usual and reach the core as clicks.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                keyModifiers_ = static_cast<QKeyEvent*>(event)->modifiers();
                return false;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                if (mouse->button() != Qt::LeftButton) return true;  // selects nothing
                const int row = view_->indexAt(mouse->position().toPoint()).row();
                view_->setFocus(Qt::MouseFocusReason);
                if (row < 0) return true;
                const int shift = shiftBitsOf(mouse->modifiers());
                if (event->type() == QEvent::MouseButtonPress) {
                    fromWidget([&] { list_.clickItem(row, shift); }, {Prop::Selection});
                } else {
                    fromWidget([&] { list_.dblClickItem(row); }, {Prop::Items, Prop::Selection});
                }
                return true;
            }
            case QEvent::MouseMove:
                return static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton;
            case QEvent::MouseButtonRelease:
                return true;
            default:
                return false;
        }
    }

  private:
    void bindExtendedSelection() {
        view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view_->viewport()->installEventFilter(this);
        view_->installEventFilter(this);
        connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
            const int row = view_->currentRow();
            if (applying_ || row < 0) return;
            const int shift = shiftBitsOf(keyModifiers_);
            fromWidget([&] { list_.clickItem(row, shift); }, {Prop::Selection});
        });
    }

    void syncExtendedSelection() {
        Applying applying(applying_);
        QItemSelection chosen;
        for (int i = 0; i < view_->count(); ++i) {
            if (!list_.selected(i)) continue;
            const QModelIndex at = view_->model()->index(i, 0);
            chosen.select(at, at);
        }
        QItemSelectionModel* model = view_->selectionModel();
        if (model->selection() != chosen)
            model->select(chosen, QItemSelectionModel::ClearAndSelect);
        const QModelIndex current = view_->model()->index(list_.listIndex(), 0);
        if (model->currentIndex() != current)
            model->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    }

    FileList& list_;
    QListWidget* view_;
    int chosenByChange_ = -1;
    Qt::KeyboardModifiers keyModifiers_;
};

}  // namespace

std::unique_ptr<Binding> bindDriveList(FormHost& host, DriveList& list, QWidget* parent) {
    return std::make_unique<DriveListBinding>(host, list, new QComboBox(parent));
}

std::unique_ptr<Binding> bindDirList(FormHost& host, DirList& list, QWidget* parent) {
    return std::make_unique<DirListBinding>(host, list, new QTreeWidget(parent));
}

std::unique_ptr<Binding> bindFileList(FormHost& host, FileList& list, QWidget* parent) {
    return std::make_unique<FileListBinding>(host, list, new QListWidget(parent));
}

}  // namespace vt::qt
