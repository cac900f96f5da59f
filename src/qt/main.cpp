// The editor: the core program shown through the Qt layer.

#include <QApplication>
#include <QStringList>
#include <cstdio>

#include "app/app.h"
#include "app/command_line.h"
#include "qt/dialog_look.h"
#include "qt/divide_look.h"
#include "qt/form_host.h"
#include "qt/helpsplit_look.h"
#include "qt/installation.h"
#include "qt/loader_look.h"
#include "qt/main_window_look.h"
#include "qt/progform_look.h"
#include "qt/qt_ui.h"
#include "qt/saver_look.h"

int main(int argc, char** argv) {
    // --help and --version are answered before Qt starts, so they need no display.
    if (const auto reply = vt::CommandLineReply(vt::CommandTailOf(argc, argv))) {
        std::fputs(reply->c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }

    QApplication application(argc, argv);
    vt::qt::identifyApplication();

    vt::qt::QtUi ui;
    vt::App app(ui);
    app.installedReadme = vt::qt::installedReadme();
    vt::qt::FormHost host(app.f);
    vt::qt::applyMainWindowLook(host, app.f);
    vt::qt::FormHost progress(app.progform);
    vt::qt::applyProgformLook(progress, app.progform, host.topLevel());
    vt::qt::FormHost loaderHost(app.loader);
    vt::qt::applyLoaderLook(loaderHost, host);
    vt::qt::FormHost saverHost(app.saver);
    vt::qt::applySaverLook(saverHost, host.topLevel());
    vt::qt::FormHost divideHost(app.divide);
    vt::qt::applyDivideLook(divideHost, app.divide, host.topLevel());
    vt::qt::FormHost dialogHost(app.dialog);
    vt::qt::applyDialogLook(dialogHost, app.dialog, host.topLevel());
    vt::qt::FormHost helpHost(app.helpsplit);
    vt::qt::applyHelpsplitLook(helpHost, app.helpsplit, host.topLevel());

    // The whole tail of the command line is one path, quoted or not.
    QStringList args = QApplication::arguments();
    args.removeFirst();
    app.start(args.join(QLatin1Char(' ')).toStdString());
    if (app.ended()) return 0;
    vt::qt::raiseLoader(loaderHost);
    return QApplication::exec();
}
