#include "app/command_line.h"

#include "app/build_info.h"
#include "files/file_system.h"

namespace vt {

std::string CommandTailOf(int argc, const char* const* argv) {
    std::string tail;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) tail += ' ';
        tail += argv[i];
    }
    return tail;
}

std::optional<std::string> CommandLineReply(const std::string& tail) {
    if (tail != "--help" && tail != "--version") return std::nullopt;
    // A file called like the option is what the user meant to open.
    if (files::FileLengthOf(tail) >= 0) return std::nullopt;
    if (tail == "--version") return std::string("Vantrope ") + kVersion + "\n";
    return "Usage: vantrope [FILE]\n"
           "A hex editor for big binary files. Opens FILE, or shows the Open dialog.\n"
           "The whole command line is taken as one file name; quotes around it are\n"
           "optional. Settings are kept in vantrope.cfg in the working folder.\n"
           "\n"
           "  --help     show this help and exit\n"
           "  --version  show the version and exit\n";
}

}  // namespace vt
