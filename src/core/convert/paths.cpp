#include "convert/paths.h"

#include "convert/convert.h"
#include "files/file_error.h"
#include "files/file_system.h"

namespace vt::convert {

namespace {

bool ExistsUnquoted(const std::string& path) {
    return !path.empty() && files::PathExists(path);
}

// Walks p from its second-to-last character to its first; at every separator the
// component after it is replaced by its name on disk and p is cut before it. The
// last character is never a cut, so a trailing separator stays where it is.
std::string WalkToStoredNames(std::string p) {
    const char sep = files::PathSeparator();
    std::string tail;
    for (auto i = static_cast<std::ptrdiff_t>(p.size()) - 2; i >= 0; --i) {
        const auto at = static_cast<std::size_t>(i);
        if (!files::IsPathSeparator(p[at])) continue;
        const std::string folder = at == 0 ? std::string(1, sep) : p.substr(0, at);
        tail = sep + files::LongNameInFolder(folder, p.substr(at + 1)) + tail;
        p.resize(at);
    }
    return p + tail;
}

}  // namespace

bool FileExists(std::string_view path) {
    return ExistsUnquoted(StripQuotes(path));
}

std::string LongPathOf(std::string_view path) {
    const std::string p = StripQuotes(path);
    if (!ExistsUnquoted(p)) return {};
    return WalkToStoredNames(p);
}

std::string LongFolderOf(std::string_view path) {
    const std::string p = StripQuotes(path);
    if (!ExistsUnquoted(p)) return {};
    const char sep = files::PathSeparator();
    std::ptrdiff_t cut = -1;
    for (auto i = static_cast<std::ptrdiff_t>(p.size()) - 2; i >= 0; --i) {
        if (files::IsPathSeparator(p[static_cast<std::size_t>(i)])) {
            cut = i;
            break;
        }
    }
    if (cut < 0) {
        if (files::IsPathSeparator(p.front())) return std::string(1, sep);  // the root itself
        try {
            return files::CurrentWorkingDir();
        } catch (const files::FileError&) {
            return {};
        }
    }
    return WalkToStoredNames(p.substr(0, static_cast<std::size_t>(cut))) + sep;
}

}  // namespace vt::convert
