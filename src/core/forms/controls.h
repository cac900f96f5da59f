#pragma once
// The simple control kinds: boxes, labels, buttons, pictures and timers.

#include <string>
#include <vector>

#include "forms/control.h"

namespace vt::forms {

/// A text box. Setting the text, by code or by the user, raises Change; a change
/// made by the user, whatever the way (typing, paste, cut, drop, undo), also raises
/// Edited afterwards.
class TextBox : public Control {
  public:
    explicit TextBox(std::string name, Kind kind = Kind::TextBox)
        : Control(std::move(name), kind) {}
    const std::string& text() const { return text_; }
    virtual void setText(std::string t);
    /// The user's change of the text (the bindings and the headless typing call it):
    /// sets the text and raises Edited when it differs.
    void editText(std::string t);
    /// Raised after the user changed the text; never by code.
    Handler Edited;
    /// The user changed the text since code last set it.
    bool userEdited() const { return userEdited_; }
    int selStart() const { return selStart_; }
    int selLength() const { return selLength_; }
    /// Selects length bytes from start (both bounded to the text).
    void select(int start, int length);
    bool multiLine = false;
    /// The user may read and select the text but not change it (code still sets it).
    bool locked = false;

  private:
    std::string text_;
    bool userEdited_ = false;
    int selStart_ = 0;
    int selLength_ = 0;
};

/// A rich-text box: a text box whose characters may be bold. Positions count bytes;
/// the boxes that use it hold ASCII digits only.
class RichTextBox : public TextBox {
  public:
    explicit RichTextBox(std::string name) : TextBox(std::move(name), Kind::RichTextBox) {}
    /// New text comes in normal weight.
    void setText(std::string t) override;
    /// Sets the weight of the selected characters.
    void setSelBold(bool bold);
    bool isBold(std::size_t i) const { return i < bold_.size() && bold_[i]; }
    const std::vector<bool>& boldFlags() const { return bold_; }

  private:
    std::vector<bool> bold_;
};

class Label : public Control {
  public:
    explicit Label(std::string name, std::string caption = {})
        : Control(std::move(name), Kind::Label), caption_(std::move(caption)) {}
    const std::string& caption() const { return caption_; }
    void setCaption(std::string c) { assign(caption_, std::move(c), Prop::Caption); }

  private:
    std::string caption_;
};

class CommandButton : public Control {
  public:
    explicit CommandButton(std::string name, std::string caption = {})
        : Control(std::move(name), Kind::CommandButton), caption_(std::move(caption)) {}
    const std::string& caption() const { return caption_; }
    void setCaption(std::string c) { assign(caption_, std::move(c), Prop::Caption); }
    /// Enter anywhere in the window clicks the default button.
    bool isDefault = false;
    /// Escape anywhere in the window clicks the cancel button.
    bool isCancel = false;

  private:
    std::string caption_;
};

/// An option button; the buttons of one container form a group with one selected.
class OptionButton : public Control {
  public:
    explicit OptionButton(std::string name, std::string caption = {})
        : Control(std::move(name), Kind::OptionButton), caption_(std::move(caption)) {}
    const std::string& caption() const { return caption_; }
    bool value() const { return value_; }
    /// Selecting clears the others of the group and raises Click, by code as by the user.
    void setValue(bool on);

  private:
    std::string caption_;
    bool value_ = false;
};

class CheckBox : public Control {
  public:
    explicit CheckBox(std::string name, std::string caption = {})
        : Control(std::move(name), Kind::CheckBox), caption_(std::move(caption)) {}
    const std::string& caption() const { return caption_; }
    /// 0 unchecked, 1 checked.
    int value() const { return value_; }
    void setValue(int v);

  private:
    std::string caption_;
    int value_ = 0;
};

/// A picture box: a drawn area with its own inner scale.
class PictureBox : public Control {
  public:
    explicit PictureBox(std::string name) : Control(std::move(name), Kind::PictureBox) {}
    /// Inner height in its own scale units (the height without the border).
    double scaleHeight() const { return height() - 2 * border; }
    double scaleWidth() const { return width() - 2 * border; }
    double border = 0;
};

/// An image placed inside a container.
class Image : public Control {
  public:
    explicit Image(std::string name) : Control(std::move(name), Kind::Image) {}
};

/// A timer: raises Tick every interval milliseconds while enabled.
class Timer : public Control {
  public:
    Timer(std::string name, int intervalMs, bool enabledAtStart)
        : Control(std::move(name), Kind::Timer), interval_(intervalMs) {
        setEnabled(enabledAtStart);
        setVisible(false);
    }
    int interval() const { return interval_; }
    void setInterval(int ms) { assign(interval_, ms, Prop::Interval); }
    /// Runs the handler when enabled (the bindings and tests call this).
    void tick() {
        if (enabled() && Tick) Tick();
    }
    Handler Tick;

  private:
    int interval_;
};

}  // namespace vt::forms
