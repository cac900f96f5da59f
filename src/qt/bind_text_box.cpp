// Text boxes: a QLineEdit, or a QPlainTextEdit for a multi-line box (whose line
// breaks the core keeps as CR LF). A single-line box's text and selection reach the
// widget at the host's coalesced flush (the host flushes before routing a key).

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "qt/binding.h"
#include "qt/form_host.h"

namespace vt::qt {

using namespace forms;

namespace {

// The user's edits reach the core at once through fromWidget(), while the core's changes of text
// or selection only queue this binding with the host, and flush() then writes both together.
class LineEditBinding : public Binding {
  public:
    LineEditBinding(FormHost& host, TextBox& box, QLineEdit* edit)
        : Binding(host, box, edit), box_(box), edit_(edit) {
        edit->setFrame(true);
        edit->setReadOnly(box.locked);
        connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (applying_) return;
            fromWidget(
                [&] {
                    box_.editText(toStdString(text));
                    // The text goes first, so that the byte offsets sent next refer to the text
                    // the core now holds.
                    pushSelection();
                },
                {Prop::Text});
        });
        auto selectionMoved = [this] {
            if (!applying_) fromWidget([&] { pushSelection(); }, {});
        };
        connect(edit, &QLineEdit::cursorPositionChanged, this, selectionMoved);
        connect(edit, &QLineEdit::selectionChanged, this, selectionMoved);
    }

    /// Writes the box's text and selection, held back since the last flush.
    void flush() override {
        const QString text = toQString(box_.text());
        // Lasts to the end of the method: the cursor and selection signals raised by the writes
        // below must not come back as the user's moves.
        Applying applying(applying_);
        // setText() moves the caret to the end and clears the undo history even for an equal text,
        // so an unchanged one is left alone.
        if (edit_->text() != text) edit_->setText(text);
        // The core counts UTF-8 bytes and Qt counts UTF-16 units: in "éa" the byte offset 2 is
        // index 1.
        const int start = qtIndexOfByte(box_.text(), box_.selStart());
        const int end = qtIndexOfByte(box_.text(), box_.selStart() + box_.selLength());
        // Only start and length are compared, so a selection the user dragged backwards keeps its
        // caret at the front.
        if (shownStart() == start && shownLength() == end - start) return;
        if (end > start)
            edit_->setSelection(start, end - start);
        else
            edit_->setCursorPosition(start);
    }

  protected:
    void sync(Prop p) override {
        // A refresh rewrites every box; the widget shows the last text once a frame.
        if (p == Prop::Text || p == Prop::Selection)
            host_.schedule(*this);
        else
            Binding::sync(p);
    }

  private:
    // Without a selection selectionStart() is -1, so the caret's position stands for an empty one.
    int shownStart() const {
        return edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
    }
    int shownLength() const {
        return edit_->hasSelectedText() ? static_cast<int>(edit_->selectedText().size()) : 0;
    }
    void pushSelection() {
        const QString text = edit_->text();
        const int start = byteOfQtIndex(text, shownStart());
        // The length is a difference of byte offsets: with "éb" selected in "aéb", the offsets 1
        // and 4 give a length of 3.
        box_.select(start, byteOfQtIndex(text, shownStart() + shownLength()) - start);
    }

    TextBox& box_;
    QLineEdit* edit_;
};

QString fromCrLf(const std::string& s) {
    return toQString(s).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}
// Works on a copy, as replace() changes the string in place. The input must hold bare LF breaks;
// an existing CR LF would gain a second CR.
std::string toCrLf(const QString& s) {
    return toStdString(QString(s).replace(QLatin1Char('\n'), QLatin1String("\r\n")));
}

// Unlike the single-line binding, this one writes to the widget directly in sync() and holds
// nothing back for a flush.
class PlainTextBinding : public Binding {
  public:
    PlainTextBinding(FormHost& host, TextBox& box, QPlainTextEdit* edit)
        : Binding(host, box, edit), box_(box), edit_(edit) {
        edit->setUndoRedoEnabled(false);
        edit->setTabChangesFocus(true);
        // textChanged also fires for setPlainText(), so here the applying_ check is what stops the
        // core's own text from being reported as typed.
        connect(edit, &QPlainTextEdit::textChanged, this, [this] {
            if (applying_) return;
            fromWidget(
                [&] {
                    std::string text = toCrLf(edit_->toPlainText());
                    box_.editText(std::move(text));
                    pushSelection();
                },
                {Prop::Text});
        });
        connect(edit, &QPlainTextEdit::cursorPositionChanged, this, [this] {
            if (!applying_) fromWidget([&] { pushSelection(); }, {});
        });
    }

  protected:
    void sync(Prop p) override {
        if (p == Prop::Text) {
            // The caret moves only with new text: while the user types, the widget's
            // caret is ahead of the one the core last heard of.
            const QString text = fromCrLf(box_.text());
            // An equal text is not written again, since setPlainText() would reset the caret and
            // the scroll position.
            if (edit_->toPlainText() == text) return;
            {
                Applying applying(applying_);
                edit_->setPlainText(text);
            }
            // setPlainText() leaves the caret at the start, so the core's selection is put back
            // after it.
            sync(Prop::Selection);
        } else if (p == Prop::Selection) {
            const QString shown = edit_->toPlainText();
            // Measures the converted prefix, which accounts for multi-byte characters and
            // shortened line breaks alike: in "ab\r\ncd" byte 4 becomes index 3.
            auto index = [&](int byte) {
                return static_cast<int>(fromCrLf(box_.text().substr(0, byte)).size());
            };
            const int start = index(box_.selStart());
            const int end = index(box_.selStart() + box_.selLength());
            QTextCursor c = edit_->textCursor();
            if (c.selectionStart() == start && c.selectionEnd() == end) return;
            Applying applying(applying_);
            // The first call sets anchor and caret, the second moves the caret alone. Both are
            // clamped because the widget may show a shorter text than the core holds, and
            // setPosition() refuses a position past the end.
            c.setPosition(std::min<int>(start, static_cast<int>(shown.size())));
            c.setPosition(std::min<int>(end, static_cast<int>(shown.size())),
                          QTextCursor::KeepAnchor);
            edit_->setTextCursor(c);
        } else {
            Binding::sync(p);
        }
    }

  private:
    void pushSelection() {
        const QTextCursor c = edit_->textCursor();
        const QString text = edit_->toPlainText();
        // The reverse of the index computed in sync(): in "ab\ncd" position 3 becomes byte 4, as
        // the break counts for two.
        const int start = static_cast<int>(toCrLf(text.left(c.selectionStart())).size());
        const int end = static_cast<int>(toCrLf(text.left(c.selectionEnd())).size());
        box_.select(start, end - start);
    }

    TextBox& box_;
    QPlainTextEdit* edit_;
};

}  // namespace

// multiLine is read only here, so a later change of it does not swap the widget. The new widget
// belongs to its Qt parent.
std::unique_ptr<Binding> bindTextBox(FormHost& host, TextBox& box, QWidget* parent) {
    if (box.multiLine)
        return std::make_unique<PlainTextBinding>(host, box, new QPlainTextEdit(parent));
    return std::make_unique<LineEditBinding>(host, box, new QLineEdit(parent));
}

}  // namespace vt::qt
