#pragma once
// A binding ties one core control to the Qt object that shows it. The core is the
// master: every change of the control's state is written into the widget (unless
// the widget already shows it), and the user's input on the widget is turned into
// the control's state changes and events. `applying_` marks the writes of the
// core's state, so that the widget's signals they cause do not echo back.

#include <QObject>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "forms/combo_box.h"
#include "forms/control.h"
#include "forms/controls.h"
#include "forms/file_lists.h"
#include "forms/grid.h"
#include "forms/info_table.h"
#include "forms/menu.h"
#include "forms/progress_bar.h"
#include "forms/range_controls.h"
#include "forms/shape.h"
#include "forms/table.h"

namespace vt::qt {

class FormHost;

class Binding : public QObject {
  public:
    /// Observes the control until destroyed; widget may be null (timers, menus).
    Binding(FormHost& host, forms::Control& control, QWidget* widget);
    ~Binding() override;

    forms::Control& control() const { return control_; }
    QWidget* widget() const { return widget_; }

    /// Writes the whole state of the control into the widget.
    void syncAll();
    /// Applies the updates held back to be coalesced (called by the host's flush).
    virtual void flush() {}

  protected:
    /// Writes one part of the control's state into the widget; the base handles
    /// enabled, visible, tooltip, geometry and focus.
    virtual void sync(forms::Prop p);

    /// Sets applying_ for its lifetime.
    class Applying {
      public:
        explicit Applying(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
        ~Applying() { flag_ = old_; }
        Applying(const Applying&) = delete;
        Applying& operator=(const Applying&) = delete;

      private:
        bool& flag_;
        bool old_;
    };

    /// Runs a change that comes from the widget (the user's input) on the control:
    /// the notifications it causes are not written back meanwhile; afterwards the
    /// props listed are synced, in case a handler rewrote the control's state. (A
    /// moved caret lists none: no handler answers it, and the widget may report the
    /// caret before the text it belongs to.)
    template <class F>
    void fromWidget(F&& change, std::initializer_list<forms::Prop> resync) {
        {
            Applying pushing(pushing_);
            change();
        }
        if (!pushing_)
            for (forms::Prop p : resync) sync(p);
    }

    FormHost& host_;
    forms::Control& control_;
    QPointer<QWidget> widget_;
    /// Set while the core's state is written into the widget.
    bool applying_ = false;
    /// Set while the widget's state is written into the core.
    bool pushing_ = false;

  private:
    int observer_ = 0;
};

/// Text as Qt wants it, from the core's UTF-8.
inline QString toQString(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
/// The core's UTF-8 from a Qt text.
inline std::string toStdString(const QString& s) {
    const QByteArray b = s.toUtf8();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}
/// Position in the Qt text of a byte offset into the core's UTF-8 text.
int qtIndexOfByte(const std::string& utf8, int byteOffset);
/// Byte offset into the UTF-8 form of text of a Qt position.
int byteOfQtIndex(const QString& text, int index);

// One factory per kind of control; parent is where the widget goes.
std::unique_ptr<Binding> bindTextBox(FormHost& host, forms::TextBox& box, QWidget* parent);
std::unique_ptr<Binding> bindRichTextBox(FormHost& host, forms::RichTextBox& box, QWidget* parent);
std::unique_ptr<Binding> bindLabel(FormHost& host, forms::Label& label, QWidget* parent);
std::unique_ptr<Binding> bindCommandButton(FormHost& host, forms::CommandButton& button,
                                           QWidget* parent);
std::unique_ptr<Binding> bindOptionButton(FormHost& host, forms::OptionButton& button,
                                          QWidget* parent);
std::unique_ptr<Binding> bindCheckBox(FormHost& host, forms::CheckBox& box, QWidget* parent);
/// Picture boxes and images: a PictureWidget forwarding the mouse.
std::unique_ptr<Binding> bindPicture(FormHost& host, forms::Control& picture, QWidget* parent);
std::unique_ptr<Binding> bindTimer(FormHost& host, forms::Timer& timer);
std::unique_ptr<Binding> bindGrid(FormHost& host, forms::Grid& grid, QWidget* parent);
std::unique_ptr<Binding> bindProgressBar(FormHost& host, forms::ProgressBar& bar, QWidget* parent);
/// The file dialogs' drive, folder and file lists (bind_file_lists.cpp).
std::unique_ptr<Binding> bindDriveList(FormHost& host, forms::DriveList& list, QWidget* parent);
std::unique_ptr<Binding> bindDirList(FormHost& host, forms::DirList& list, QWidget* parent);
std::unique_ptr<Binding> bindFileList(FormHost& host, forms::FileList& list, QWidget* parent);
/// The slider, the up-down control (bind_range_controls.cpp), combo boxes and shapes.
std::unique_ptr<Binding> bindSlider(FormHost& host, forms::Slider& slider, QWidget* parent);
std::unique_ptr<Binding> bindUpDown(FormHost& host, forms::UpDown& upDown, QWidget* parent);
std::unique_ptr<Binding> bindComboBox(FormHost& host, forms::ComboBox& box, QWidget* parent);
std::unique_ptr<Binding> bindShape(FormHost& host, forms::Shape& shape, QWidget* parent);
/// A table of named values (bind_info_table.cpp).
std::unique_ptr<Binding> bindInfoTable(FormHost& host, forms::InfoTable& table, QWidget* parent);
/// Tables whose rows come from the core on demand (bind_table.cpp).
std::unique_ptr<Binding> bindTable(FormHost& host, forms::Table& table, QWidget* parent);
/// The weight shown for each byte of a rich-text widget's text (for tests).
std::vector<bool> shownBoldOf(const QTextEdit& edit);
/// Builds the window's menu bar into bar (when not null) and its popup-only menus,
/// one binding per item, registered with the host.
void bindMenus(FormHost& host, class QMenuBar* bar);

}  // namespace vt::qt
