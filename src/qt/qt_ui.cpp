#include "qt/qt_ui.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLocale>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QStorageInfo>
#include <algorithm>
#include <chrono>

#include "qt/form_host.h"

namespace vt::qt {

using namespace forms;

namespace {

QString fromUtf8(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QMessageBox::Icon iconOf(int style) {
    switch (style & 0x70) {
        case vbCritical:
            return QMessageBox::Critical;
        case vbQuestion:
            return QMessageBox::Question;
        case vbExclamation:
            return QMessageBox::Warning;
        case vbInformation:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

/// Widens a message box so that its title is not cut short and a line (a path, most
/// often) is broken only where it is longer than a reasonable box: QMessageBox sizes
/// itself to the text alone.
void widenForText(QMessageBox& box, const QString& caption, const QString& text) {
    const QFontMetrics metrics(box.font());
    // The window manager's title bar takes its buttons and icon from the same width.
    int widest = std::max(metrics.horizontalAdvance(caption) + 20 * metrics.averageCharWidth(),
                          40 * metrics.averageCharWidth());
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int width = std::min(widest, 80 * metrics.averageCharWidth());
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
}

}  // namespace

int QtUi::MsgBox(std::string_view prompt, int style, std::string_view title) {
    messages.push_back({std::string(prompt), style, std::string(title)});
    if (answerer) return answerer(prompt, style, title);

    const std::unique_ptr<QMessageBox> box = messageBox(prompt, style, title);
    return box->exec() == QMessageBox::Cancel ? vbCancel : vbOK;
}

std::unique_ptr<QMessageBox> QtUi::messageBox(std::string_view prompt, int style,
                                              std::string_view title) {
    // The core writes line breaks as CR LF.
    QString text = fromUtf8(prompt).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QString caption = title.empty() ? QCoreApplication::applicationName() : fromUtf8(title);
    const bool okCancel = (style & 7) == vbOKCancel;
    auto box = std::make_unique<QMessageBox>(
        iconOf(style), caption, text,
        okCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok,
        QApplication::activeWindow());
    box->setTextFormat(Qt::PlainText);
    widenForText(*box, caption, text);
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(okCancel ? QMessageBox::Cancel : QMessageBox::Ok);
    return box;
}

void QtUi::DoEvents() {
    // A held scroll yields after every pass, tens of thousands of times a second.
    // The events the program posts (repaints, queued calls) run at every yield; the
    // system is polled (input, timers, sockets) at most once a millisecond, which
    // no user can notice and which spares the yield most of its cost.
    const auto now = std::chrono::steady_clock::now();
    if (now < nextPoll_) {
        QCoreApplication::sendPostedEvents();
        return;
    }
    nextPoll_ = now + kPollInterval;
    QCoreApplication::processEvents();
}

QtUi::QtUi() : watchers_(std::make_unique<QObject>()) {}

QtUi::~QtUi() = default;

bool QtUi::StartProgram(const std::string& program, const std::vector<std::string>& args,
                        std::function<void(bool succeeded)> ended) {
    QStringList list;
    for (const std::string& a : args) list << QString::fromStdString(a);
    if (!ended) return QProcess::startDetached(QString::fromStdString(program), list);

    // No parent: a QProcess kills its program when it is destroyed, and the program
    // (a viewer the launcher became) must outlive this one. It deletes itself when done.
    auto* process = new QProcess;
    process->setProgram(QString::fromStdString(program));
    process->setArguments(list);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    // A failure inside start() is returned; only one after it is reported.
    auto starting = std::make_shared<bool>(true);
    auto report = std::make_shared<std::function<void(bool)>>(std::move(ended));
    QObject::connect(process, &QProcess::finished, watchers_.get(),
                     [report](int code, QProcess::ExitStatus status) {
                         (*report)(status == QProcess::NormalExit && code == 0);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, starting](QProcess::ProcessError e) {
                         if (e == QProcess::FailedToStart && !*starting) process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, watchers_.get(),
                     [report, starting](QProcess::ProcessError e) {
                         if (e == QProcess::FailedToStart && !*starting) (*report)(false);
                     });
    process->start();
    *starting = false;
    if (process->state() == QProcess::NotRunning && process->error() == QProcess::FailedToStart) {
        delete process;
        return false;
    }
    return true;
}

std::vector<std::string> QtUi::Volumes() {
    std::vector<std::string> roots;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady()) roots.push_back(v.rootPath().toStdString());
    return roots;
}

void QtUi::Quit() {
    quitCalled = true;
    FormHost::hideAll();
    QCoreApplication::exit(0);
}

char QtUi::DecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    if (point.size() == 1 && point.at(0).unicode() < 0x80)
        return static_cast<char>(point.at(0).unicode());
    return '.';
}

void QtUi::SetClipboardText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

std::optional<std::string> QtUi::ClipboardText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText()) return std::nullopt;
    return data->text().toStdString();
}

}  // namespace vt::qt
