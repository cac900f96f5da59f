#include "app/main_window.h"

namespace vt {

void MainWindow::wireSearch() {
    Atext.KeyPress = [this](int& k) { Atext_KeyPress(k); };
    Htext.KeyPress = [this](int& k) { Htext_KeyPress(k); };
    Dtext.KeyPress = [this](int& k) { Dtext_KeyPress(k); };
    Atext.Edited = [this] { Atext_Edited(); };
    Htext.Edited = [this] { Htext_Edited(); };
    Dtext.Edited = [this] { Dtext_Edited(); };
    Find.Click = [this] { Find_Click(); };
    menufind.Click = [this] { menufind_Click(); };
    menufindprev.Click = [this] { menufindprev_Click(); };
    menureplace.Click = [this] { menureplace_Click(); };
    menufindall.Click = [this] { menufindall_Click(); };
    menufindtext.Click = [this] { menufindtext_Click(); };
    menugoto.Click = [this] { menugoto_Click(); };
}

}  // namespace vt
