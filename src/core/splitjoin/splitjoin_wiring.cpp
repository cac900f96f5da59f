// The main window's side of split and join: the Tools menu's Split&Join, the
// start-up duties (the presets, the help text), the Open command's closing of
// the planner, and Timer1, which runs the confirmed commands.

#include "app/app.h"

namespace vt {

void MainWindow::wireSplitJoin() {
    menuSJ.Click = [this] { menuSJ_Click(); };
    Timer1.Tick = [this] { Timer1_Timer(); };
}

void MainWindow::menuSJ_Click() {
    Divide& divide = app.divide;
    divide.init();
    divide.Show();
    divide.Agggraph();
}

void MainWindow::SplitJoinStartupDuty() {
    app.divide.FillPresets();
    HelpSJmess = BuildHelpSJmess();
}

void MainWindow::closeSplitPlanner() {
    if (app.divide.loaded()) app.divide.unloadAfresh();
}

}  // namespace vt
