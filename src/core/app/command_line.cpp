#include "app/command_line.h"

#include "convert/convert.h"
#include "convert/paths.h"
#include "files/file_system.h"

namespace vt {

std::string CommandPathOf(const std::vector<std::string>& args) {
    if (args.size() == 1) return args.front();
    std::string tail;
    for (const std::string& a : args) tail += (tail.empty() ? "" : " ") + a;
    return convert::StripQuotes(tail);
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
