#include "app/command_line.h"

#include "app/build_info.h"
#include "convert/convert.h"
#include "convert/paths.h"
#include "files/file_system.h"

namespace vt {

namespace {

std::string joined(const std::vector<std::string>& args) {
    std::string tail;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) tail += ' ';
        tail += args[i];
    }
    return tail;
}

}  // namespace

std::string CommandTailOf(int argc, const char* const* argv) {
    return argc > 1 ? joined(std::vector<std::string>(argv + 1, argv + argc)) : std::string();
}

std::string VersionText() {
    return std::string("Vantrope ") + kVersion + "\nLicense " + kLicense +
           ": GNU General Public License, version 3 or any later version.\n"
           "This is free software: you may change and share it. There is NO WARRANTY,\n"
           "to the extent permitted by law.\n";
}

std::optional<std::string> CommandLineReply(const std::string& tail) {
    if (tail != "--help" && tail != "--version") return std::nullopt;
    // A file called like the option is what the user meant to open.
    if (files::FileLengthOf(tail) >= 0) return std::nullopt;
    if (tail == "--version") return VersionText();
    return "Usage: vantrope [FILE]\n"
           "A hex editor for big binary files. Opens FILE, or shows the Open dialog.\n"
           "The whole command line is taken as one file name; quotes around it are\n"
           "optional. Settings are kept in vantrope.cfg in the working folder.\n"
           "\n"
           "  --help     show this help and exit\n"
           "  --version  show the version and exit\n";
}

std::string CommandPathOf(const std::vector<std::string>& args) {
    if (args.size() == 1) return args.front();
    return convert::StripQuotes(joined(args));
}

std::string CommandLineFile(const std::string& path, const std::string& startFolder) {
    if (path.empty()) return {};
    const std::string whole = files::RealFolderPath(path, startFolder);
    if (whole.empty()) return {};
    // The path helpers take off one pair of quotes; the path has none left, so quoting
    // it keeps a name that itself begins or ends with a quote whole.
    const std::string quoted = "\"" + whole + "\"";
    return convert::FileExists(quoted) ? convert::LongPathOf(quoted) : std::string();
}

}  // namespace vt
