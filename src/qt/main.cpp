// The editor: the core program shown through the Qt layer.

#include <QApplication>
#include <string>
#include <vector>

#include "app/app.h"
#include "qt/form_host.h"
#include "qt/loader_look.h"
#include "qt/main_window_look.h"
#include "qt/progform_look.h"
#include "qt/qt_ui.h"

int main(int argc, char** argv) {
    // The arguments are the user's, as bytes: Qt would take out what looks like its
    // own options ("-reverse", "-style") and decode the rest as UTF-8, so a file of such
    // a name, or one that is not valid UTF-8, would not be opened. Qt gets none of them.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    QApplication::setApplicationName("Vantrope");

    vt::qt::QtUi ui;
    vt::App app(ui);
    vt::qt::FormHost host(app.f);
    vt::qt::applyMainWindowLook(host, app.f);
    vt::qt::FormHost progress(app.progform);
    vt::qt::applyProgformLook(progress, app.progform, host.topLevel());
    vt::qt::FormHost loaderHost(app.loader);
    vt::qt::applyLoaderLook(loaderHost, host);

    app.startWithArguments(arguments);
    if (app.ended()) return 0;
    vt::qt::raiseLoader(loaderHost);
    return QApplication::exec();
}
