#include "qt/helpsplit_look.h"

#include <QEvent>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStringList>
#include <algorithm>

#include "qt/form_host.h"
#include "qt/owned_window.h"
#include "splitjoin/helpsplit.h"

namespace vt::qt {

namespace {

/// Turns the left clicks and double clicks on a text view into the control's
/// Click and DblClick (a text box reports none by itself).
class ClickForwarder : public QObject {
  public:
    ClickForwarder(QWidget* view, forms::Control& control) : QObject(view), control_(control) {
        view->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* view = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton && view->rect().contains(e->position().toPoint()))
                control_.fireClick();
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            control_.fireDblClick();
        }
        return false;
    }

  private:
    forms::Control& control_;
};

}  // namespace

void applyHelpsplitLook(FormHost& host, Helpsplit& help, QWidget* owner) {
    makeOwnedWindow(host, owner);
    auto* text = qobject_cast<QPlainTextEdit*>(host.widgetFor(help.RichTextBox1));
    if (!text) return;
    text->setReadOnly(true);
    // The help aligns its columns with blanks.
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    new ClickForwarder(text->viewport(), help.RichTextBox1);

    // The window fits the whole text in this font, without scrolling.
    const QStringList lines =
        QString::fromStdString(BuildHelpSJmess()).split(QStringLiteral("\r\n"));
    const QFontMetrics metrics(text->font());
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    const int margins =
        2 * (text->frameWidth() + static_cast<int>(text->document()->documentMargin())) +
        2 * metrics.averageCharWidth();
    const double w = host.toTwips(widest + margins);
    const double h =
        host.toTwips(metrics.lineSpacing() * static_cast<int>(lines.size() + 1) + margins);
    help.RichTextBox1.move(0, 0, w, h);
    help.move(help.left(), help.top(), w + help.width() - help.scaleWidth(),
              h + help.height() - help.scaleHeight());
}

}  // namespace vt::qt
