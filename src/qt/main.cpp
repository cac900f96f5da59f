// The editor: the core program shown through the Qt layer.

#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/batch.h"
#include "app/command_line.h"
#include "app/console_ui.h"
#include "qt/data_inspector_look.h"
#include "qt/checksums_look.h"
#include "qt/dialog_look.h"
#include "qt/divide_look.h"
#include "qt/find_all_look.h"
#include "qt/fjoin_look.h"
#include "qt/form_host.h"
#include "qt/fsel_look.h"
#include "qt/go_to_offset_look.h"
#include "qt/helpsplit_look.h"
#include "qt/installation.h"
#include "qt/loader_look.h"
#include "qt/main_window_look.h"
#include "qt/pattern_window_look.h"
#include "qt/progform_look.h"
#include "qt/qt_ui.h"
#include "qt/replace_look.h"
#include "qt/saver_look.h"
#include "qt/session.h"

int main(int argc, char** argv) {
    // --help and --version are answered before Qt starts, so they need no display.
    if (const auto reply = vt::CommandLineReply(vt::CommandTailOf(argc, argv))) {
        std::fputs(reply->c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    // The verbs of the command line run without Qt, so they need no display.
    if (const auto batch = vt::BatchCommandOf(std::vector<std::string>(argv + 1, argv + argc))) {
        vt::ConsoleUi console(stderr, isatty(STDERR_FILENO) != 0);
        return vt::RunBatch(*batch, console);
    }

    // The arguments are the user's, as bytes: Qt would take out what looks like its
    // own options ("-reverse", "-style") and decode the rest as UTF-8, so a file of such
    // a name, or one that is not valid UTF-8, would not be opened. Qt gets none of them.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (const std::string missing = vt::qt::missingSessionMessage(); !missing.empty()) {
        std::fprintf(stderr, "%s\n", missing.c_str());
        return 1;
    }
    int qtArgc = 1;
    const auto application = vt::qt::startApplication(qtArgc, argv);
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
    vt::qt::FormHost fselHost(app.fsel);
    vt::qt::applyFselLook(fselHost, app.fsel, host.topLevel());
    vt::qt::FormHost fjoinHost(app.fjoin);
    vt::qt::applyFjoinLook(fjoinHost, app.fjoin, host.topLevel());
    vt::qt::FormHost insertBytesHost(app.insertBytes);
    vt::qt::applyPatternWindowLook(insertBytesHost, host.topLevel());
    vt::qt::FormHost fillHost(app.fillSelection);
    vt::qt::applyPatternWindowLook(fillHost, host.topLevel());
    vt::qt::FormHost inspectorHost(app.inspector);
    vt::qt::applyDataInspectorLook(inspectorHost, app.inspector, host.topLevel());
    vt::qt::FormHost findAllHost(app.findAll);
    vt::qt::applyFindAllLook(findAllHost, app.findAll, host.topLevel());
    vt::qt::FormHost goToOffsetHost(app.goToOffset);
    vt::qt::applyGoToOffsetLook(goToOffsetHost, app.goToOffset, host.topLevel());
    vt::qt::FormHost checksumsHost(app.checksums);
    vt::qt::applyChecksumsLook(checksumsHost, app.checksums, host.topLevel());
    vt::qt::FormHost replaceHost(app.replace);
    vt::qt::applyReplaceLook(replaceHost, app.replace, host.topLevel());

    app.startWithArguments(arguments);
    if (app.ended()) return 0;
    vt::qt::raiseLoader(loaderHost);
    return QApplication::exec();
}
