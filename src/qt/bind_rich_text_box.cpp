// Rich-text boxes: a single-line QTextEdit (no wrapping, no scroll bars, Enter
// never breaks the line) showing the box's bold runs. Text, weights and selection
// reach the widget at the host's coalesced flush: the refresh rewrites each box's
// weights several times per pass.

#include <QKeyEvent>
#include <QMimeData>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "qt/binding.h"
#include "qt/form_host.h"

namespace vt::qt {

using namespace forms;

namespace {

class SingleLineTextEdit : public QTextEdit {
  public:
    // Tab, Enter and pasted line breaks are each handled so that none of them puts a tab or a
    // second line into the text.
    explicit SingleLineTextEdit(QWidget* parent) : QTextEdit(parent) {
        setLineWrapMode(QTextEdit::NoWrap);
        setWordWrapMode(QTextOption::NoWrap);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setAcceptRichText(false);
        setTabChangesFocus(true);
        // With undo on, the weights applyWeights writes would become undo steps of their own.
        setUndoRedoEnabled(false);
        document()->setDocumentMargin(1);
    }

  protected:
    /// Centres the line vertically, as a line edit does.
    void resizeEvent(QResizeEvent* e) override {
        // Setting the margins can resize the viewport and bring another resize event. That settles
        // at once, as centreLine measures the outer widget and arrives at the same margin again.
        centreLine();
        QTextEdit::resizeEvent(e);
    }
    void changeEvent(QEvent* e) override {
        // A new font changes the line's height without any resize.
        if (e->type() == QEvent::FontChange) centreLine();
        QTextEdit::changeEvent(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            // Accepted, so that the key does not travel on to the parent widget.
            e->accept();
            return;
        }
        QTextEdit::keyPressEvent(e);
    }
    // Splits the spare height above and below the line. With height 24, frame 1 and font height
    // 16, inner is 22, line is 18 and the top margin 2. A box lower than its line gets margin 0.
    void centreLine() {
        const int inner = height() - 2 * frameWidth();
        const int line =
            fontMetrics().height() + 2 * static_cast<int>(document()->documentMargin());
        setViewportMargins(0, std::max(0, (inner - line) / 2), 0, 0);
    }
    void insertFromMimeData(const QMimeData* source) override {
        QString text = source->text();
        // CR goes first, so that a pasted CR LF leaves one space and not two.
        text.remove(QLatin1Char('\r')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        textCursor().insertText(text);
    }
};

// User input goes to the core at once through fromWidget, while core changes wait for flush. Qt
// positions count UTF-16 units and core positions count bytes, so each crossing converts them.
class RichTextBinding : public Binding {
  public:
    RichTextBinding(FormHost& host, RichTextBox& box, SingleLineTextEdit* edit)
        : Binding(host, box, edit), box_(box), edit_(edit) {
        connect(edit->document(), &QTextDocument::contentsChanged, this, [this] {
            if (applying_) return;
            std::string text = toStdString(edit_->toPlainText());
            // The document also reports changes of format alone; equal text means there is nothing
            // to tell the core.
            if (text == box_.text()) return;
            fromWidget(
                [&] {
                    // The text goes first, because pushSelection measures its byte offsets in the
                    // new text.
                    box_.editText(std::move(text));
                    pushSelection();
                },
                {Prop::Text});
            // Typed characters take the weight of their neighbour; the core's is normal.
            shownBold_.clear();
            // Unless the core's flags are empty too, the cleared shownBold_ makes the next flush
            // write the weights again.
            host_.schedule(*this);
        });
        connect(edit, &QTextEdit::cursorPositionChanged, this, [this] {
            if (!applying_) fromWidget([&] { pushSelection(); }, {});
        });
    }

    /// Writes the text, weights and selection held back since the last flush.
    void flush() override {
        // Text comes first, then weights, then selection: replacing the text discards the old runs
        // and the caret. Equal text is left alone.
        const QString text = toQString(box_.text());
        if (edit_->toPlainText() != text) {
            Applying applying(applying_);
            edit_->setPlainText(text);
            shownBold_.clear();
        }
        applyWeights();
        applySelection();
    }

  protected:
    void sync(Prop p) override {
        if (p == Prop::Text || p == Prop::Selection)
            host_.schedule(*this);
        else
            Binding::sync(p);
    }

  private:
    void applySelection() {
        const int start = qtIndexOfByte(box_.text(), box_.selStart());
        const int end = qtIndexOfByte(box_.text(), box_.selStart() + box_.selLength());
        QTextCursor c = edit_->textCursor();
        // Both ends are compared in sorted order, so a selection dragged leftwards counts as equal
        // and keeps its caret at the left end.
        if (c.selectionStart() == start && c.selectionEnd() == end) return;
        Applying applying(applying_);
        c.setPosition(start);
        c.setPosition(end, QTextCursor::KeepAnchor);
        edit_->setTextCursor(c);
    }

    /// Gives each run of characters the weight of its first byte in the core.
    void applyWeights() {
        // Skips the walk over the text when the widget already shows these flags.
        if (shownBold_ == box_.boldFlags()) return;
        Applying applying(applying_);
        const std::string& text = box_.text();
        QTextCursor c(edit_->document());
        // One edit block makes the document report all runs as a single change, at endEditBlock,
        // while applying_ is still set.
        c.beginEditBlock();
        int q = 0;  // position in the Qt text
        std::size_t b = 0;
        // b counts bytes and q UTF-16 units. For "né!" with flags 1, 1, 1, 0 the first run takes b
        // to 3 and q to 2 in bold; the second takes q from 2 to 3 in normal weight.
        while (b < text.size()) {
            const bool bold = box_.isBold(b);
            int runStart = q;
            while (b < text.size() && box_.isBold(b) == bold) {
                std::size_t next = b + 1;
                // Bytes of the form 10xxxxxx continue a UTF-8 character, so b moves from one lead
                // byte to the next.
                while (next < text.size() &&
                       (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
                    ++next;
                // A four-byte character advances q by two, as Qt stores it as a surrogate pair.
                q += static_cast<int>(
                    QString::fromUtf8(text.data() + b, static_cast<qsizetype>(next - b)).size());
                b = next;
            }
            c.setPosition(runStart);
            c.setPosition(q, QTextCursor::KeepAnchor);
            // Only the weight is set, so merging leaves the rest of the format as it was.
            QTextCharFormat f;
            f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
            c.mergeCharFormat(f);
        }
        c.endEditBlock();
        shownBold_ = box_.boldFlags();
    }

    void pushSelection() {
        const QTextCursor c = edit_->textCursor();
        const QString text = edit_->toPlainText();
        // Offsets are measured in the widget's own text. Without a selection both ends are the
        // caret, and the length is 0.
        const int start = byteOfQtIndex(text, c.selectionStart());
        box_.select(start, byteOfQtIndex(text, c.selectionEnd()) - start);
    }

    RichTextBox& box_;
    SingleLineTextEdit* edit_;
    // The flags last written to the widget; cleared when its weights can no longer be relied on.
    std::vector<bool> shownBold_;
};

}  // namespace

std::unique_ptr<Binding> bindRichTextBox(FormHost& host, RichTextBox& box, QWidget* parent) {
    return std::make_unique<RichTextBinding>(host, box, new SingleLineTextEdit(parent));
}

/// The weight shown for each character of a rich-text widget (tests read it).
std::vector<bool> shownBoldOf(const QTextEdit& edit) {
    std::vector<bool> out;
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // A fragment is a run of one format. Its weight is repeated for each UTF-8 byte, so a
            // bold "é" adds two entries, in step with the core's byte offsets.
            const QTextFragment f = it.fragment();
            const bool bold = f.charFormat().fontWeight() >= QFont::Bold;
            const int bytes = static_cast<int>(f.text().toUtf8().size());
            out.insert(out.end(), static_cast<std::size_t>(bytes), bold);
        }
    return out;
}

}  // namespace vt::qt
