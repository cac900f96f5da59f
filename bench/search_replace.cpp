// Find Previous against Find/Next, a wildcard pattern against a plain one, and
// Replace All against cp + sync.
//
// 1. A file of random bytes (twice the size in MiB given, 1 GiB unless one is) with
//    one 8-byte pattern planted near its start and another near its end, read once so
//    that it is warm in the page cache.
// 2. search.prev: the pattern near the start found backward from the end (FindBackward,
//    as Find Previous runs it), against the one near the end found forward from the
//    start (FindInStream, as Find/Next runs it).
// 3. search.wild: 41 ?? 43 44 against 41 42 43 44, each pressed on to the end of the
//    file as Find/Next would (random bytes hold a few hits of the first).
// 4. replace.all: a file of half that size with 10,000 planted hits; Replace All of them
//    by a pattern one byte longer through the headless editor, against cp
//    --reflink=never + sync of the file; the undo between pairs is not timed.
// Each figure is the median of alternating pairs measured in this run.

#include <unistd.h>

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app.h"
#include "app/progform.h"
#include "bench_support.h"
#include "files/background_release.h"
#include "files/byte_stream.h"
#include "forms/headless_ui.h"
#include "search/stream_search.h"

namespace {

using namespace vt::bench;
using vt::search::Pattern;
constexpr std::int64_t kMiB = 1 << 20;
constexpr int kPairs = 5;

/// Seconds for a search from one end of the file to a hit at offset want (-1 when it
/// was found elsewhere); want -1 presses on to the end of the file.
double searchSeconds(const std::string& path, std::int64_t size, const Pattern& pattern,
                     bool backward, std::int64_t want) {
    vt::forms::HeadlessUi ui;
    vt::Progform progress(ui);
    vt::search::StreamSearch search;
    auto in = vt::files::ByteStream::OpenTextFile(path);
    const auto t = Clock::now();
    std::int64_t at = -1;
    if (backward) {
        for (std::int64_t before = size;; before = at) {
            at = search.FindBackward(*in, pattern, before, size, 0, progress, ui);
            if (at < 0 || at <= want) break;
        }
    } else {
        bool restart = true;
        for (;;) {
            const std::int64_t pos =
                search.FindInStream(*in, pattern, size, restart, 0, progress, ui);
            restart = false;
            at = pos < 0 ? -1 : pos - 1;
            if (at < 0 || (want >= 0 && at >= want)) break;
        }
    }
    const double s = seconds(t);
    return at == want ? s : -1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication qapp(argc, argv);
    const std::int64_t sizeMib = FileMib(argc, argv);
    const std::int64_t searchSize = 2 * sizeMib * kMiB;
    int failures = 0;

    // Find Previous and wildcards.
    {
        const BenchFile file = NewBenchFile("search_prev", 0);
        if (file.folder.empty()) return 1;
        const std::string head = "VtPrvHd8", tail = "VtPrvTl8";
        const std::int64_t headAt = 4321, tailAt = searchSize - 4321;
        writeRandomFile(file.path, searchSize, {{head, headAt}, {tail, tailAt}});
        plainReadSeconds(file.path, 1 << 20, 1);  // warms the page cache

        const Pairs prev = alternatePairs(
            kPairs, [&] { return searchSeconds(file.path, searchSize, head, true, headAt); },
            [&] { return searchSeconds(file.path, searchSize, tail, false, tailAt); });
        prev.report("search.prev", "next_seconds", "time_over_next");
        failures += prev.failures;

        const Pattern wild(std::string("A\0CD", 4),
                           std::string{vt::search::kLiteral, vt::search::kWildcard,
                                       vt::search::kLiteral, vt::search::kLiteral});
        const Pairs wildcard = alternatePairs(
            kPairs, [&] { return searchSeconds(file.path, searchSize, wild, false, -1); },
            [&] { return searchSeconds(file.path, searchSize, std::string("ABCD"), false, -1); });
        wildcard.report("search.wild", "plain_seconds", "time_over_plain");
        failures += wildcard.failures;

        std::filesystem::current_path(file.folder.parent_path());
        std::error_code ec;
        std::filesystem::remove_all(file.folder, ec);
    }

    // Replace All.
    {
        const std::int64_t size = sizeMib * kMiB;
        const BenchFile file = NewBenchFile("replace_all", 0);
        if (file.folder.empty()) return 1;
        setenv("XDG_CACHE_HOME", (file.folder / "cache").c_str(), 1);
        const std::string hit = "VtRplc#8";
        std::vector<std::pair<std::string, std::int64_t>> plants;
        constexpr int kHits = 10000;
        for (int i = 0; i < kHits; ++i) plants.push_back({hit, 1000 + i * (size / kHits)});
        writeRandomFile(file.path, size, plants);
        const std::string copy = (file.folder / "copy.bin").string();

        vt::forms::HeadlessUi ui;
        vt::App app(ui);
        app.start(file.path);
        app.f.NoCase.setValue(0);
        app.replace.FindWhat.setText("56 74 52 70 6C 63 23 38");
        app.replace.ReplaceWith.setText("56 74 52 70 6C 63 23 38 21");
        auto settle = [] {
            vt::files::WaitForReleases();
            sync();
        };
        const Pairs replace = alternatePairs(
            kPairs,
            [&] {
                settle();
                ui.messages.clear();
                const auto t = Clock::now();
                app.replace.ReplaceAll.fireClick();
                const double s = seconds(t);
                const bool done = ui.messages.size() == 1 &&
                                  ui.messages[0].prompt == "Replace All replaced 10.000 hits." &&
                                  app.st.FileLength == size + kHits;
                app.f.menuundo.choose();  // the file as it was, for the next pair
                return done && app.st.FileLength == size ? s : -1;
            },
            [&] {
                settle();
                return cpAndSync(file.path, copy, {"--reflink=never"});
            },
            [&] { std::filesystem::remove(copy); });
        replace.report("replace.all", "cp_sync_seconds", "time_over_cp");
        failures += replace.failures;

        std::filesystem::current_path(file.folder.parent_path());
        std::error_code ec;
        std::filesystem::remove_all(file.folder, ec);
    }
    return failures == 0 ? 0 : 1;
}
