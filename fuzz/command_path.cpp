// The command-line path: any arguments (NUL bytes separate them in the input) name
// either nothing or an existing entry by a whole path. They are resolved against a
// small folder of its own, with a file, a folder, a link, names of every kind and a
// sparse file past 4 GiB, whose whole 64-bit length the opened file must report.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "convert/paths.h"
#include "files/data_file.h"
#include "files/file_system.h"
#include "fuzz_check.h"

namespace {

constexpr std::int64_t kHugeLength = (std::int64_t{5} << 30) + 3;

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
        std::ofstream(root / "huge.img").put('x');
        std::error_code ec;  // a file system without sparse files leaves it one byte
        std::filesystem::resize_file(root / "huge.img", kHugeLength, ec);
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
        if (vt::files::NameOfPath(file) == "huge.img") {
            vt::files::DataFile opened;
            opened.OpenForReading(file);
            const std::int64_t length = opened.Length();
            VT_FUZZ_CHECK(length == kHugeLength || length == 1);
        }
    }
    return 0;
}
