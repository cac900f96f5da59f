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
           "       vantrope --split FILE SIZE [FIRSTPART] [--force]\n"
           "       vantrope --join FIRSTPART [DESTINATION] [--force]\n"
           "       vantrope --verify LIST\n"
           "       vantrope --checksum FILE [START LENGTH]\n"
           "A hex editor for big binary files. Opens FILE, or shows the Open dialog.\n"
           "The whole command line is taken as one file name; quotes around it are\n"
           "optional. Settings are kept in vantrope.cfg in the working folder.\n"
           "\n"
           "  --split    split FILE into parts of SIZE bytes (K, M, G, T: powers of 1024;\n"
           "             KB, MB, GB, TB: powers of 1000) named from FIRSTPART (by default\n"
           "             FILE.000), and write their SHA-256 list FIRSTPART.sha256 beside\n"
           "             them, which sha256sum -c checks\n"
           "  --join     join FIRSTPART and the parts numbered after it into DESTINATION\n"
           "             (by default FIRSTPART without its number), checking every part\n"
           "             against FIRSTPART.sha256 when that list is there\n"
           "  --verify   check the files a SHA-256 list names\n"
           "  --checksum print the CRC-32, MD5, SHA-1, SHA-256 and SHA-512 of FILE (a\n"
           "             block device too), or of LENGTH bytes of it from START (decimal,\n"
           "             or hexadecimal after 0x), one 'NAME: value' a line\n"
           "  --force    let --split and --join replace files that exist\n"
           "  --help     show this help and exit\n"
           "  --version  show the version and exit\n"
           "\n"
           "--split, --join, --verify and --checksum need no display; they report on\n"
           "standard error (--checksum prints its values on standard output)\n"
           "and exit with 0 when done, 1 when they failed or a part did not match its\n"
           "checksum, 2 for a wrong command line. Ctrl+C stops them and leaves no part\n"
           "or joined file half written. A command line that is the whole name of a\n"
           "file in the working folder opens that file instead.\n";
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
