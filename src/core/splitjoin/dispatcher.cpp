// The split and join executor's dispatcher: Timer1 of the main window calls it
// every 100 ms and runs the command confirmed since the last tick (Action once OK
// is set). Ticks that come while a long operation yields find it busy.

#include "app/app.h"
#include "splitjoin/executor.h"

namespace vt {

void MainWindow::Timer1_Timer() {
    if (!OK) return;
    OK = false;
    // Confirmed while another operation runs: it must not start inside that one's yield.
    if (app.refuseWhileBusy()) return;
    const std::string command = Action;
    if (command == "split") {
        splitjoin::RunSplit(app);
    } else if (command == "del&split") {
        splitjoin::RunDelSplit(app);
    } else if (command == "del&join") {
        splitjoin::RunDelJoin(app);
    } else if (command == "join") {
        splitjoin::RunJoin(app);
    }
}

}  // namespace vt
