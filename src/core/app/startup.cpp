// Start-up and shut-down of the program.
//
// 1. The working folder becomes AppDir; the configuration there is read.
// 2. A path on the command line (quoted or not) becomes the file to open.
// 3. The grids are set up, then the file is opened and drawn, or the Open dialog
//    is shown. Exit and closing the window write the configuration and end.

#include "app/app.h"
#include "app/command_line.h"
#include "convert/convert.h"
#include "convert/paths.h"
#include "files/file_error.h"
#include "files/file_identity.h"
#include "files/file_system.h"
#include "files/os_io.h"
#include "state/config.h"

namespace vt {

using namespace forms;

App::App(UiServices& services)
    : ui(services),
      f(*this),
      progform(services),
      loader(*this),
      saver(*this),
      divide(*this),
      dialog(*this),
      helpsplit(*this),
      fsel(*this),
      fjoin(*this),
      insertBytes(*this, PatternWindow::Purpose::InsertBytes),
      fillSelection(*this, PatternWindow::Purpose::Fill),
      inspector(*this),
      findAll(*this),
      goToOffset(*this),
      checksums(*this),

      replace(*this) {
    // A write past the file-size limit must reach the handler as an error, so that it
    // is reported and the settings are still saved at exit.
    files::os::PreferErrorsToSignals();
}

void App::start(const std::string& tail) {
    commandPath = convert::StripQuotes(tail);
    f.Show();  // loading the main window runs its start-up
}

void App::startWithArguments(const std::vector<std::string>& args) {
    commandPath = CommandPathOf(args);
    f.Show();
}

void App::end() {
    ended_ = true;
    // The history's files go with the program.
    if (!busy_) st.UndoHistory.Clear();
    // A held press scrolls until its release, which never comes once the windows are
    // gone: stop the loop after the pass it is in.
    st.ContinuousScroll = false;
    st.KeyScrolling = false;
    f.TimVSCR.setEnabled(false);
    if (busy_) {
        // A long operation is inside a yield and still holds the streams: let it stop
        // after its block; the files are released when the App goes.
        progform.Break = true;
    } else {
        st.ReadStream.reset();
        st.DataFile.Close();
    }
    ui.Quit();
}

bool App::refuseWhileBusy() {
    if (!busy_) return false;
    ui.MsgBox(
        "Another operation is running. Wait until it ends, or press Cancel in its "
        "progress window.",
        vbOKOnly, "Vantrope");
    return true;
}

namespace {

std::string withSeparator(std::string dir) {
    if (dir.empty() || dir.back() != files::PathSeparator()) dir += files::PathSeparator();
    return dir;
}

/// The folder the dialogs start in when no configuration names one.
std::string defaultDialogFolder() {
#ifdef _WIN32
    return "c:\\";
#else
    return files::HomeDir();
#endif
}

}  // namespace

void MainWindow::wireApp() {
    MenuExit.Click = [this] { MenuExit_Click(); };
    Menuabout.Click = [this] { Menuabout_Click(); };
}

void MainWindow::Form_Load() {
    st.KeyScrolling = false;
    st.ContinuousScroll = false;
    st.AppDir = withSeparator(files::CurrentWorkingDir());
    // History files of a run that was killed are of no use to anyone.
    st.UndoHistory.RemoveLeftovers();

    Config defaults{true, 4, defaultDialogFolder()};
    Config cfg = ReadConfig(st.AppDir + kConfigFileName, defaults);
    st.DisplayHex = cfg.displayHex;
    st.ScrollAccel = cfg.scrollAccel;
    // A hand-edited folder may be relative; it means the folder beside the settings.
    st.CurrentDir = cfg.currentDir.empty() ? "" : files::WholePath(cfg.currentDir, st.AppDir);
    ApplyScrollAccelMenu();

    // A relative path names a file in the folder the program was started in; it is
    // made whole now, because the working folder moves to CurrentDir below.
    const std::string candidate = CommandLineFile(app.commandPath, st.AppDir);
    ui().DoEvents();
    st.FileName = candidate;
    // The dialogs keep their folder for a device: its own (/dev) holds no files to save.
    const std::optional<files::FileIdentity> opened = files::IdentityOf(candidate);
    if (!candidate.empty() && !(opened && opened->isDevice)) {
        st.CurrentDir = candidate.substr(0, candidate.size() - files::NameOfPath(candidate).size());
    }
    ui().DoEvents();
    // A folder that no longer exists (an old configuration) falls back to the default.
    try {
        if (st.CurrentDir.empty() || !files::IsDirectory(st.CurrentDir)) throw files::FileError("");
        files::SetCurrentWorkingDir(st.CurrentDir);
    } catch (const files::FileError&) {
        st.CurrentDir = defaultDialogFolder();
        try {
            files::SetCurrentWorkingDir(st.CurrentDir);
        } catch (const files::FileError&) {
        }
    }
    st.CurrentDir = withSeparator(st.CurrentDir);

    Canscroll = true;
    ColP = 1;
    RowP = 0;
    ColN = 1;
    RowN = 0;
    CanDo = true;

    tabe.setCols(33);
    tabe.setRows(32);
    tabe.fixedCols = 1;
    tabe.setRow(0);
    tabe.setCol(1);
    Ruler.setCols(33);
    Ruler.setRows(1);
    Ruler.fixedRows = 1;
    for (Grid* g : {&tabe, &Ruler}) {
        g->setColWidth(0, kOffsetColumnTwips);
        for (int c = 1; c <= 16; ++c) g->setColWidth(c, 500);
        for (int c = 17; c <= 32; ++c) g->setColWidth(c, 240);
        for (int c = 0; c <= 32; ++c) g->setColAlignment(c, Align::Right);
    }
    Ruler.setTextMatrix(0, 0, "Offset");
    SplitJoinStartupDuty();

    tabe.setVisible(false);
    tabe.clear();
    for (int r = 0; r < 32; ++r)
        for (int c = 17; c <= 32; ++c) cellcol(r, c, kGreen);
    tabe.setVisible(true);
    // The grid takes no input in view mode; mouse presses over it reach the window.
    tabe.setEnabled(false);

    NoCase.setValue(1);
    (st.DisplayHex ? hexop : decop).setValue(true);
    if (!st.FileName.empty() && TryOpenFile(st.FileName)) {
        setVisible(true);
        RefreshShowWindow();
    } else {
        st.FileName.clear();
        DScroll = 1;
        LoaderStartupDuty();
    }
}

void MainWindow::Form_Unload() {
    Config cfg{hexop.value(), st.ScrollAccel, st.CurrentDir};
    try {
        WriteConfig(st.AppDir + kConfigFileName, cfg);
    } catch (const files::FileError& e) {
        ui().MsgBox(std::string("The settings could not be saved:\r\n") + e.what(), vbOKOnly,
                    "Vantrope");
    }
    app.end();
}

void MainWindow::MenuExit_Click() {
    Form_Unload();
}

void MainWindow::Menuabout_Click() {
    // The read-me beside the working folder (a copy run where it was built), else the
    // one installed with the program. The viewer is not waited for and xdg-open tells
    // nobody of a missing file, so a missing read-me is reported here.
    std::string readme = st.AppDir + "readme.txt";
    if (!convert::FileExists(readme)) {
        const std::string& installed = app.installedReadme;
        if (installed.empty() || !convert::FileExists(installed)) {
            const std::string looked = installed.empty() ? readme : readme + "\r\n" + installed;
            ui().MsgBox("The read-me was not found:\r\n" + looked, vbOKOnly, "Vantrope");
            return;
        }
        readme = installed;
    }
#ifdef _WIN32
    const std::string viewer = "notepad.exe";
#else
    const std::string viewer = "xdg-open";
#endif
    // The launcher is watched, not waited for: where nothing can show a file (no
    // desktop, no viewer set up) it fails some time later, and the user is then told
    // where the read-me is.
    const auto notShown = [this, readme] {
        ui().MsgBox(
            "The read-me could not be shown: no program to show it could be started, or it "
            "failed. It is a plain text file; open it with any text viewer:\r\n" +
                readme,
            vbOKOnly, "Vantrope");
    };
    const bool started = ui().StartProgram(viewer, {readme}, [notShown](bool shown) {
        if (!shown) notShown();
    });
    if (!started) notShown();
}

}  // namespace vt
