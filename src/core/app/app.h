#pragma once
// The program as one object: the editor state, the windows and the services.
// Tests make a fresh one each; the Qt main makes one and binds its windows.

#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/progform.h"
#include "cursor/pattern_window.h"
#include "cursor/data_inspector.h"
#include "dialogs/loader.h"
#include "dialogs/saver.h"
#include "forms/ui_services.h"
#include "search/find_all.h"
#include "search/go_to_offset.h"
#include "search/replace_window.h"
#include "splitjoin/dialog.h"
#include "splitjoin/divide.h"
#include "splitjoin/fjoin.h"
#include "splitjoin/fsel.h"
#include "splitjoin/helpsplit.h"
#include "state/editor_state.h"
#include "transfer/checksums.h"

namespace vt {

class App {
  public:
    explicit App(forms::UiServices& ui);

    /// Start-up: loads the main window with the command tail (the whole of it taken
    /// as one path, quoted or not) and shows the first window.
    void start(const std::string& commandTail);
    /// Start-up with the command-line arguments after the program's name, as the
    /// system passed them (bytes, no option taken out): one argument is the path as it
    /// stands; several are one path with spaces, read as a command tail.
    void startWithArguments(const std::vector<std::string>& args);
    /// Set by Exit and by closing the main window; the front end then quits.
    bool ended() const { return ended_; }
    /// Ends the program after the configuration was written.
    void end();

    forms::UiServices& ui;
    EditorState st;
    MainWindow f;
    /// The progress window of the long operations.
    Progform progform;
    Loader loader;
    Saver saver;
    /// The split planner, its confirmation window and the split and join help.
    Divide divide;
    Dialog dialog;
    Helpsplit helpsplit;
    /// The split target window and the join window.
    Fsel fsel;
    Fjoin fjoin;
    /// The windows of Insert Bytes... and Fill Selection...
    PatternWindow insertBytes;
    PatternWindow fillSelection;
    /// The Data Inspector (Tools menu).
    DataInspector inspector;
    /// The Search menu's windows: every hit of the pattern, and Go to Offset.
    FindAll findAll;
    GoToOffset goToOffset;
    /// The checksums of the Chunk or the whole file.
    Checksums checksums;
    /// The Replace window of the Search menu.
    Replace replace;

    /// The split planner's Split: shows the window that chooses the parts' base name.
    void showSplitTarget();
    /// The split planner's Join: shows the window that chooses the files to join.
    void showJoinSelection();

    /// Run by a command-line verb: the commands report to the console and open no
    /// result in the editor.
    bool batch = false;
    /// The path the command line names, quotes removed; "" for none.
    std::string commandPath;
    /// The read-me of an installed copy, which About opens when the working folder
    /// has none; empty when the front end knows of no installed copy.
    std::string installedReadme;

    /// True while a long operation (a search, a copy, a save, a split) runs.
    bool busy() const { return busy_; }
    /// Marks a long operation for its lifetime; commands check refuseWhileBusy().
    class LongOperation {
      public:
        explicit LongOperation(App& a) : app_(a) { app_.busy_ = true; }
        ~LongOperation() { app_.busy_ = false; }
        LongOperation(const LongOperation&) = delete;
        LongOperation& operator=(const LongOperation&) = delete;

      private:
        App& app_;
    };
    /// A command that moves data or changes the file calls this first: while a long
    /// operation runs it tells the user and returns true, and the command does nothing.
    bool refuseWhileBusy();

  private:
    bool ended_ = false;
    bool busy_ = false;
};

}  // namespace vt
