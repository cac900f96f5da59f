// The undo history's scratch files: a name someone planted, a file or a link, is
// never opened, followed or overwritten.

#include "files/cache_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/files/temp_folder.h"
#include "files/temporary_names.h"

namespace vt::files {
namespace {

using testing::ReadAll;
using testing::TempFolder;

TEST(CacheFile, APlantedEntryAtTheNextNameIsLeftAlone) {
    struct Unseed {
        ~Unseed() { SeedTemporaryTokens(std::nullopt); }
    } unseed;
    TempFolder dir;
    const std::string folder = dir.MakeFolder("cache");
    const std::string victim = dir.Write("victim", "someone's file");
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link" : "a file");
        SeedTemporaryTokens(7);
        std::string next;
        {
            CacheFile probe(folder, "undo-");
            next = probe.Path();
        }
        // The same token comes next again: someone has put an entry under it.
        SeedTemporaryTokens(7);
        if (link)
            ASSERT_EQ(symlink(victim.c_str(), next.c_str()), 0);
        else
            dir.Write("cache/" + std::filesystem::path(next).filename().string(), "planted");
        {
            CacheFile kept(folder, "undo-");
            EXPECT_NE(kept.Path(), next);
            kept.Out().Write("kept bytes");
            kept.Finish();
            EXPECT_EQ(ReadAll(kept.Path()), "kept bytes");
        }
        EXPECT_EQ(ReadAll(link ? victim : next), link ? "someone's file" : "planted");
        std::filesystem::remove(next);
    }
}

}  // namespace
}  // namespace vt::files
