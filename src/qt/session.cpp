/*
 * Turns a failure to reach a display into one line on stderr. missingSessionMessage reads only
 * environment variables and needs no QApplication; startApplication handles a display that is
 * named but fails, by sending Qt's messages through holdMessage while QApplication is constructed.
 * Both build their text with sessionLine.
 */
#include "qt/session.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace vt::qt {

namespace {

std::string environment(const char* name) {
    const QByteArray value = qgetenv(name);
    return value.toStdString();
}

std::string sessionLine(const std::string& why) {
    return "vantrope: cannot open the editor's window: " + why +
           "; start it in a desktop session (vantrope --help lists what runs without one)";
}

std::vector<QString>& heldMessages() {
    static std::vector<QString> held;
    return held;
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Anything short of fatal waits in the shared list until startApplication prints it; after a
    // fatal message the list is dropped with the process.
    if (type != QtFatalMsg) {
        heldMessages().push_back(qFormatLogMessage(type, context, text));
        return;
    }
    // With both variables set, the line names the Wayland display.
    std::string display = environment("WAYLAND_DISPLAY");
    if (display.empty()) display = environment("DISPLAY");
    const std::string why = display.empty() ? "the platform plugin could not start"
                                            : "the display " + display + " does not answer";
    std::fprintf(stderr, "%s\n", sessionLine(why).c_str());
    std::fflush(stderr);
    std::_Exit(1);  // Qt would abort next
}

}  // namespace

std::string missingSessionMessage() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return {};
#else
    // A variable set to an empty string counts as unset.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!environment(name).empty()) return {};
    return sessionLine("there is no graphical session (DISPLAY and WAYLAND_DISPLAY are not set)");
#endif
}

std::unique_ptr<QApplication> startApplication(int& argc, char** argv) {
    const QtMessageHandler previous = qInstallMessageHandler(holdMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const QString& line : heldMessages()) std::fprintf(stderr, "%s\n", qPrintable(line));
    heldMessages().clear();
    return application;
}

}  // namespace vt::qt
