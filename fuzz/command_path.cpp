// The command-line path: any arguments (NUL bytes separate them in the input) name
// either nothing or an existing entry by a whole path. They are resolved against a
// small folder of its own, with a file, a folder, a link and names of every kind.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "convert/paths.h"
#include "files/file_system.h"
#include "fuzz_check.h"

namespace {

/// The folder the paths start in, made once and removed when the run ends.
struct Sandbox {
    std::filesystem::path root;
    Sandbox() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vt-fuzz-XXXXXX").string();
        root = mkdtemp(pattern.data());
        std::filesystem::create_directories(root / "sub" / "deeper");
        for (const char* name : {"data.bin", "sub/x.bin", "-reverse", "caf\xe9.bin", "\"quoted\""})
            std::ofstream(root / name) << "bytes";
        std::filesystem::create_directory_symlink(root / "sub" / "deeper", root / "link");
        std::filesystem::create_symlink(root / "loop", root / "loop");
    }
    ~Sandbox() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Sandbox sandbox;
    std::vector<std::string> args(1);
    for (char c : vt::fuzz::Input(data, size)) {
        if (c == '\0') {
            args.emplace_back();
        } else {
            args.back() += c;
        }
    }
    if (args.size() > 8) return 0;
    const std::string path = vt::CommandPathOf(args);
    const std::string file = vt::CommandLineFile(path, sandbox.root.string() + "/");
    if (!file.empty()) {
        VT_FUZZ_CHECK(vt::files::IsAbsolutePath(file));
        VT_FUZZ_CHECK(vt::convert::FileExists("\"" + file + "\""));
    }
    return 0;
}
