// The split and join commands from the windows to the files on disk, compared
// with split(1) and cat(1) of the same files.

#include "splitjoin/executor.h"

#include <fstream>
#include <functional>

#include "convert/convert.h"
#include "core/splitjoin/splitjoin_support.h"
#include "files/temporary_names.h"
#include "forms/keys.h"
#include "splitjoin/checksum_list.h"
#include "splitjoin/part_checksums.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;
using files::faults::Call;
using files::faults::Cause;
using forms::FileList;
using forms::vbCtrlMask;
using forms::vbShiftMask;
using splitjoin::BadListMessage;
using splitjoin::ChecksumLine;
using splitjoin::MismatchMessage;
using Strings = std::vector<std::string>;

// The 64-bit type makes products such as 10 * kMiB work in 64 bits, so lengths, part sizes and
// offsets built from it mix without narrowing.
constexpr std::int64_t kMiB = 1 << 20;

// Two helpers give the join tests their material: writeParts lays out sources without running a
// split, and catOf supplies the expected result from a tool that shares no code with the join.
struct ExecutorTest : SplitJoinFixture {
    /// Writes the parts name.000 ... of bytes in parts of size bytes, as a split would.
    Strings writeParts(const std::string& bytes, std::size_t size, const std::string& name = "a") {
        // Parts are numbered from 000 in three digits. substr cuts the last one short: 30 bytes in
        // parts of 10 give a.000 to a.002, and 3 * kMiB + 17 bytes in parts of kMiB give a fourth
        // part of 17 bytes. Empty bytes give no part and an empty list.
        Strings parts;
        for (std::size_t at = 0, k = 0; at < bytes.size(); at += size, ++k) {
            char number[8];
            std::snprintf(number, sizeof number, ".%03zu", k);
            parts.push_back(name + number);
            writeFile(tmp.file(parts.back()), bytes.substr(at, size));
        }
        return parts;
    }
    /// cat of names (in the temporary folder) as one text.
    std::string catOf(const Strings& names) {
        // cat joins the files in the order given, so the order of names is part of what a caller
        // checks.
        Strings args{"cat"};
        for (const auto& n : names) args.push_back(tmp.file(n));
        EXPECT_EQ(runTool(args, tmp.file("cat.out")), 0);
        const std::string joined = readFile(tmp.file("cat.out"));
        // The output is deleted again because many tests compare the whole listing of the
        // temporary folder, where cat.out would count as a stray file.
        fs::remove(tmp.file("cat.out"));
        return joined;
    }
};

// Each case is split twice, by the command into ours and by split(1) into gnu, and the two folders
// must then hold the same names with the same bytes, the checksum list included.
TEST_F(ExecutorTest, SplitGivesThePartsOfGnuSplit) {
    // The fixed seed makes the drawn cases the same on each run. That matters for the sizes below:
    // a draw smaller than a thousandth of its length would need more than the 1000 parts abab.000
    // can number, and the split would be refused, so look at the drawn pairs when changing the
    // seed.
    std::mt19937 gen(12);
    struct Case {
        std::int64_t length, size;
    };
    // The fixed cases sit on the edges: 10 by 3 ends in a part of one byte, 9 by 3 divides evenly
    // and must not add an empty fourth part, and 5000 by 4999 leaves one byte over. 5 * kMiB / 2
    // by kMiB + 1 gives part borders that are no multiple of a MiB, with 524286 bytes in the last.
    std::vector<Case> cases = {
        {10, 3}, {9, 3}, {1, 1}, {5000, 4999}, {3 * kMiB + 5, kMiB}, {5 * kMiB / 2, kMiB + 1}};
    for (int i = 0; i < 4; ++i) {
        // The length lies between 1 and 3 * kMiB and the size between 1 and that length, so
        // neither is zero and the file has at least one full part.
        const std::int64_t length = 1 + static_cast<std::int64_t>(gen() % (3 * kMiB));
        cases.push_back({length, 1 + static_cast<std::int64_t>(gen() % length)});
    }
    open(seededBytes(1, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.length << " in parts of " << c.size);
        const std::string folder = tmp.file("case");
        fs::remove_all(folder);
        fs::create_directories(folder + "/ours");
        fs::create_directories(folder + "/gnu");
        const std::string file = writeFile(folder + "/f.bin", seededBytes(c.length, c.length));
        f().OpenFile(file);
        // The parts go to CurrentDir, not to the folder of the open file: f.bin stays one level
        // up, so ours holds nothing but what the split wrote.
        st().CurrentDir = folder + "/ours/";
        recordSplit(c.size, "abab.000");
        EXPECT_EQ(f().Action, "split");
        EXPECT_EQ(app->dialog.Warning.caption(), "Split current file ?");
        confirm();
        EXPECT_EQ(messages(), Strings{"Split successfully completed"});
        // With -d and -a 3, split(1) numbers its output from 000 in three digits after the prefix,
        // which gives the names the base abab.000 stands for.
        ASSERT_EQ(runTool({"split", "-b", std::to_string(c.size), "-d", "-a", "3", file,
                           folder + "/gnu/abab."}),
                  0);
        // The names are read before sha256sum runs, since its output file is created in the same
        // folder and would otherwise be among its own inputs.
        Strings names = namesIn(folder + "/gnu");
        // The list is what sha256sum gives for the same parts, in their folder.
        Strings sum{"sha256sum"};
        for (const std::string& n : names) sum.push_back(n);
        // sha256sum repeats each name as it was given. Run from inside the folder with bare names,
        // it writes lines without a path, as the split's list has them.
        fs::current_path(folder + "/gnu");
        EXPECT_EQ(runTool(sum, folder + "/gnu/abab.000.sha256"), 0);
        // The working directory must leave the case folder before the next round deletes it.
        fs::current_path(tmp.dir());
        // Read again, now with abab.000.sha256 among the names, so the list is compared byte for
        // byte like the parts.
        names = namesIn(folder + "/gnu");
        // This stops the test on a difference in names, so the loop after it compares only files
        // that both folders have.
        ASSERT_EQ(namesIn(folder + "/ours"), names);
        for (const std::string& n : names)
            EXPECT_EQ(readFile(folder + "/ours/" + n), readFile(folder + "/gnu/" + n)) << n;
        EXPECT_EQ(f().Action, "");
        EXPECT_FALSE(fsel().visible());
    }
}

// Ten bytes in parts of three make four steps, the last of one byte. The hook samples the progress
// window at each yield, so the test sees what a user would see while the split runs.
TEST_F(ExecutorTest, ProgressCaptionsAndLabelsStepThroughTheParts) {
    open(patternBytes(10));
    Strings captions, labels;
    ui.onDoEvents = [&](int) {
        // Yields also come while the window is hidden, and their captions would be left over from
        // another moment.
        if (!app->progform.visible()) return;
        captions.push_back(app->progform.caption());
        labels.push_back(app->progform.Lab.caption());
    };
    recordSplit(3, "abab.000");
    confirm();
    // unique drops only neighbouring repeats. Several yields within one step collapse into one
    // entry, while a caption that came back later would stay in the list and fail the comparison.
    captions.erase(std::unique(captions.begin(), captions.end()), captions.end());
    labels.erase(std::unique(labels.begin(), labels.end()), labels.end());
    EXPECT_EQ(captions, (Strings{"Split file, step 1 of 4", "Split file, step 2 of 4",
                                 "Split file, step 3 of 4", "Split file, step 4 of 4"}));
    EXPECT_EQ(labels.front(), "Creating file abab.000");
    EXPECT_EQ(labels.back(), "Creating file abab.003");
    EXPECT_EQ(readFile(tmp.file("abab.003")), patternBytes(10).substr(9));
    EXPECT_FALSE(app->progform.visible());
}

// The number field is looked for in the file name alone, so the digits of disk2 and 2024 must not
// attract it. In file5 the digit is the last character and leaves no room for three places, so
// .000 is appended.
TEST_F(ExecutorTest, TheNamingRuleDecidesWhereThePartsGo) {
    const std::string bytes = patternBytes(2500);
    // A folder with digits: the parts stay in it, numbered in the file name.
    fs::create_directories(tmp.file("disk2/backup 2024"));
    open(bytes, "disk2/backup 2024/movie.iso");
    st().CurrentDir = tmp.file("disk2/backup 2024") + "/";
    recordSplit(1000, "file5");
    confirm();
    EXPECT_EQ(namesIn(tmp.file("disk2/backup 2024")),
              (Strings{"file5.000", "file5.000.sha256", "file5.001", "file5.002", "movie.iso"}));
    EXPECT_EQ(namesIn(tmp.file("disk2")), Strings{"backup 2024"});

    // Here the field fits: it starts at the first digit and takes three characters, "5x.", with
    // numbering from 5. The parts become part005bin, part006bin and part007bin, and the third
    // holds the 500 bytes from offset 2000 on.
    recordSplit(1000, "part5x.bin");
    confirm();
    EXPECT_EQ(readFile(tmp.file("disk2/backup 2024/part007bin")), bytes.substr(2000));
}

// One-byte parts make the count of parts equal to the file length, so 1001 and 1000 bytes stand on
// either side of the limit of a field that starts at 000.
TEST_F(ExecutorTest, AThousandPartsFitAndOneMoreIsRefusedBeforeAnythingIsRecorded) {
    open(patternBytes(1001));
    recordSplit(1, "Basename.000");
    EXPECT_EQ(messages(),
              Strings{"This split needs 1001 parts, but the base name Basename.000 numbers its "
                      "parts from 0 to 999, which allows only 1000 parts. Choose a larger part "
                      "size, or a base name that starts at a lower number."});
    EXPECT_FALSE(app->dialog.visible());
    EXPECT_EQ(f().Action, "");
    // The limit depends on the starting number: from 17 to 999 there are 999 - 17 + 1 = 983
    // numbers, fewer than the 1001 parts needed.
    recordSplit(1, "abab017.bab");
    // messages() hands over what was said since its last call and empties the record, so at(0) is
    // the refusal of this base name, not of the one before.
    EXPECT_NE(messages().at(0).find("from 17 to 999, which allows only 983 parts"),
              std::string::npos);

    f().OpenFile(writeFile(tmp.file("k.bin"), patternBytes(1000)));
    recordSplit(1, "Basename.000");
    EXPECT_TRUE(messages().empty());
    confirm();
    EXPECT_EQ(messages(), Strings{"Split successfully completed"});
    EXPECT_EQ(readFile(tmp.file("Basename.999")), patternBytes(1000).substr(999));
    // The parts, their list, data.bin and k.bin.
    EXPECT_EQ(namesIn(tmp.dir()).size(), 1000u + 3);
}

TEST_F(ExecutorTest, SplitsThatCouldNotRunAreRefusedBeforeTheyAreRecorded) {
    // These three stand for an earlier split of three one-byte parts. Two cases below open one of
    // them: at size 1, abab.001 would itself be a new part, while at size 10 the three bytes fit
    // in abab.000 and abab.002 is in danger only from the deletion of the earlier split.
    writeFile(tmp.file("abab.000"), "old");
    writeFile(tmp.file("abab.001"), "old");
    writeFile(tmp.file("abab.002"), "old");
    // Ten bytes in parts of four need dir.000 to dir.002, so the folder blocks the second part,
    // not the first: the check has to look at every name the split would use.
    fs::create_directory(tmp.file("dir.001"));
    // Where the checksum list would go: a folder, a link planted there, the open file.
    fs::create_directory(tmp.file("lst.000.sha256"));
    writeFile(tmp.file("elsewhere"), "not yours");
    fs::create_symlink(tmp.file("elsewhere"), tmp.file("lnk.000.sha256"));
    // This file is both the open one and the place of the list for the base q.000, so a split
    // would overwrite its own source with the list.
    writeFile(tmp.file("q.000.sha256"), patternBytes(10));
    // open is the file the app starts with, base and size go into the split window, and says is a
    // piece of the one message expected.
    const struct {
        std::string open, base;
        std::int64_t size;
        std::string says;
    } cases[] = {
        {"abab.001", "abab.000", 1, "The part " + tmp.file("abab.001") + " would be the open file"},
        {"abab.002", "abab.000", 10, "of the earlier split, to be deleted, is the open file"},
        {"data.bin", "ab1c", 4, "has its first digit in the last-but-one place"},
        {"data.bin", "", 4, "Type the base name of the parts"},
        {"data.bin", "dir.000", 4, "a folder or another entry that is not a file"},
        {"data.bin", "abab.000", 0, "Choose the size of the parts first."},
        {"data.bin", "lst.000", 4, "The checksum list of the parts cannot be written: The part"},
        {"data.bin", "lnk.000", 4, "is a symbolic link (to " + tmp.file("elsewhere")},
        {"q.000.sha256", "q.000", 4, "list of the parts cannot be written: The part " +
                                          tmp.file("q.000.sha256") + " would be the open file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.open + " " + c.base);
        // Each round starts from the same ten bytes. The other open files keep the content given
        // above, since the split is refused before it changes them.
        if (c.open == "data.bin") writeFile(tmp.file("data.bin"), patternBytes(10));
        start(tmp.file(c.open));
        // Drops whatever starting the app said, so that said holds the refusal alone.
        messages();
        recordSplit(c.size, c.base);
        const Strings said = messages();
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find(c.says), std::string::npos) << said[0];
        EXPECT_FALSE(app->dialog.visible());
        EXPECT_EQ(f().Action, "");
        // A refusal must come before the deletion of the earlier split and before a write through
        // the planted link; these two files show either one.
        EXPECT_EQ(readFile(tmp.file("abab.000")), "old");
        EXPECT_EQ(readFile(tmp.file("elsewhere")), "not yours");
    }

    writeFile(tmp.file("empty.bin"), "");
    start(tmp.file("empty.bin"));
    messages();
    recordSplit(4, "e.000");
    EXPECT_EQ(messages(), Strings{"The open file is empty, so there is nothing to split:\r\n" +
                                  tmp.file("empty.bin")});
    // Started without a file, the app has nothing open, which must give its own message and not
    // the one for an empty file.
    start();
    messages();
    recordSplit(4, "e.000");
    EXPECT_EQ(messages(), Strings{"There is no open file to split. Open a file first."});
}

// The first part's name is taken, so the command becomes del&split. The earlier set counts as
// abab.000 to abab.002 because abab.003 is missing; abab.004 and abab.005 lie behind the gap and
// are left alone.
TEST_F(ExecutorTest, DelSplitDeletesTheEarlierPartsUpToTheFirstGap) {
    open(patternBytes(10));
    for (const char* n : {"abab.000", "abab.001", "abab.002", "abab.004", "abab.005"})
        writeFile(tmp.file(n), "old part");
    recordSplit(5, "abab.000");
    EXPECT_EQ(f().Action, "del&split");
    EXPECT_EQ(app->dialog.Warning.caption(),
              "Warning, file " + tmp.file("abab.000") +
                  " exist, going ahead will delete it and every other files of the previous "
                  "splitting");
    confirm();
    EXPECT_EQ(messages(), Strings{"Split successfully completed"});
    EXPECT_EQ(readFile(tmp.file("abab.000")), patternBytes(5));
    EXPECT_EQ(readFile(tmp.file("abab.001")), patternBytes(10).substr(5));
    // The new split needs just two parts, so abab.002 is not overwritten but has to be deleted.
    // Left in place, it would be taken for a third part by a later join from abab.000.
    EXPECT_FALSE(fs::exists(tmp.file("abab.002")));
    EXPECT_EQ(readFile(tmp.file("abab.004")), "old part");
    EXPECT_EQ(readFile(tmp.file("abab.005")), "old part");
    EXPECT_EQ(f().Action, "");
}

// Every existing file among the parts' names is found and asked about once, before
// any is replaced; a link among them is refused, never followed; a file that appears
// under a part's name after the question is not replaced unasked.
TEST_F(ExecutorTest, ExistingPartsAreAllAskedAboutAndALinkAmongThemIsRefused) {
    // Ten bytes in parts of three use abab.000 to abab.003, which puts the link on the third name
    // and, further down, ordinary files on the second and fourth.
    open(patternBytes(10));
    const std::string elsewhere = writeFile(tmp.file("elsewhere.bin"), "not a part");
    writeFile(tmp.file("abab.001"), "old part");
    ASSERT_EQ(symlink(elsewhere.c_str(), tmp.file("abab.002").c_str()), 0);
    recordSplit(3, "abab.000");
    Strings said = messages();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(tmp.file("abab.002") + " is a symbolic link (to " + elsewhere + ")"),
              std::string::npos)
        << said[0];
    EXPECT_NE(f().Action, "split");

    fs::remove(tmp.file("abab.002"));
    writeFile(tmp.file("abab.003"), "old part");
    recordSplit(3, "abab.000");
    // abab.000 does not exist, so this is a plain split and not del&split; the files found under
    // later names are listed in the question instead.
    EXPECT_EQ(f().Action, "split");
    EXPECT_EQ(app->dialog.Warning.caption(),
              "Split current file ?\r\n2 files with the names of the parts exist and will be "
              "replaced: abab.001, abab.003.");
    // Before the tick runs it, another file appears under a part's name.
    writeFile(tmp.file("abab.002"), "new arrival");
    confirm();
    said = messages();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(tmp.file("abab.002") + " appeared"), std::string::npos) << said[0];
    // The user had agreed to replace abab.001, yet it still has its old content: the newcomer is
    // noticed before the first replacement, not when its own turn comes.
    EXPECT_EQ(readFile(tmp.file("abab.001")), "old part");
    EXPECT_EQ(readFile(tmp.file("abab.002")), "new arrival");
    EXPECT_EQ(readFile(elsewhere), "not a part");

    // With the newcomer gone, the same choice is recorded afresh and runs through, which shows
    // that the stopped run left nothing behind that blocks a new one.
    fs::remove(tmp.file("abab.002"));
    recordSplit(3, "abab.000");
    confirm();
    EXPECT_EQ(messages(), Strings{"Split successfully completed"});
    EXPECT_EQ(readFile(tmp.file("abab.003")), patternBytes(10).substr(9));
}

// Another program rewrites a few bytes of the file being split, or of a source being
// joined: the command stops with a message and leaves no part and no joined file.
TEST_F(ExecutorTest, ASourceChangedWhileItIsReadLeavesNoResult) {
    const std::string bytes = seededBytes(3 * kMiB, 4);
    open(bytes);
    writeFile(tmp.file("abab.001"), "old part");
    const auto rewriteAt = [&](const std::string& label, const std::string& file) {
        // label and file are captured by value because the hook runs long after rewriteAt has
        // returned and its parameters are gone.
        ui.onDoEvents = [this, label, file](int) {
            if (app->progform.Lab.caption() != label) return;
            // Opening with both in and out changes bytes in place. With out alone the file would
            // be cut to nothing, and the test would check a shrunken file instead of a changed
            // one.
            std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
            io.seekp(100);
            io.write("sixteen bytes!!!", 16);
            // Makes the rewrite happen once. It has to stay the last statement, as it may destroy
            // the very closure that is running, with its captured label and file.
            ui.onDoEvents = nullptr;
        };
    };
    // The rewrite falls in the range of the first part while the third is being made, so a change
    // is caught even in bytes the split has long passed.
    rewriteAt("Creating file abab.002", tmp.file("data.bin"));
    recordSplit(kMiB, "abab.000");
    confirm();
    Strings said = messages();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("changed on disk"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("no part was written"), std::string::npos) << said[0];
    // A cancelled split keeps its finished parts, but here they could mix two states of the
    // source, so none stays and the old abab.001 is still there.
    EXPECT_EQ(namesIn(tmp.dir()), (Strings{"abab.001", "data.bin"}));
    EXPECT_EQ(readFile(tmp.file("abab.001")), "old part");

    // The old abab.001 is cleared away so that the listing at the end holds only the join's
    // sources and data.bin.
    fs::remove(tmp.file("abab.001"));
    writeParts(bytes, kMiB);
    rewriteAt("Joining file a.001 to out.bin", tmp.file("a.001"));
    recordJoin("a.000", "out.bin");
    confirm();
    said = messages();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(tmp.file("a.001") + " changed on disk"), std::string::npos) << said[0];
    EXPECT_FALSE(fs::exists(tmp.file("out.bin")));
    EXPECT_EQ(namesIn(tmp.dir()), (Strings{"a.000", "a.001", "a.002", "data.bin"}));
}

// What a killed split left among the parts' names is found when the next split is
// chosen: the unfinished removed, the complete offered (here: restored as the part).
TEST_F(ExecutorTest, TheLeftoversOfAKilledSplitAreFoundByTheNextOne) {
    open(patternBytes(10));
    // Builds a leftover under the name the program itself would give it. complete decides which of
    // the two kinds it is, the one that is offered or the one that is removed.
    const auto leftover = [&](const std::string& name, bool complete, const std::string& bytes) {
        return writeFile(tmp.dir() + files::TemporaryName(name, files::NewTemporaryToken(name),
                                                          complete, 255),
                         bytes);
    };
    leftover("abab.000", true, "complete part");
    leftover("abab.001", false, "unfini");
    // data.bin is not a name of any part, so this leftover is no business of the split and must
    // survive, although it is a complete one in the same folder.
    const std::string others = leftover("data.bin", true, "not a part");
    // Two answers are queued for the two messages checked below; the OK given to the second
    // restores abab.000.
    ui.answers = {forms::vbOK, forms::vbOK};
    recordSplit(5, "abab.000");
    Strings said = messages();
    ASSERT_EQ(said.size(), 2u);
    EXPECT_NE(said[0].find("unfinished"), std::string::npos) << said[0];
    EXPECT_NE(said[1].find(tmp.file("abab.000")), std::string::npos) << said[1];
    EXPECT_EQ(readFile(tmp.file("abab.000")), "complete part");
    // The restored part is an existing file now: the split asks about it.
    EXPECT_EQ(f().Action, "del&split");
    EXPECT_EQ(namesIn(tmp.dir()),
              (Strings{fs::path(others).filename().string(), "abab.000", "data.bin"}));
}

// The list of an earlier split is asked about when it is all that is left of it; a
// split that stops after replacing parts takes the list away, as it no longer fits.
TEST_F(ExecutorTest, AnEarlierListIsAskedAboutAndGoesWithAStoppedSplit) {
    const std::string bytes = seededBytes(3 * kMiB, 5);
    open(bytes);
    writeFile(tmp.file("abab.000.sha256"), "an old list\n");
    // Parts of 1.25 MiB cut the 3 MiB into three, so the cancel in the second part comes when
    // abab.000 is finished and a third part has not been started.
    recordSplit(5 * kMiB / 4, "abab.000");  // the second part is cut after its first block
    EXPECT_EQ(f().Action, "split");
    EXPECT_EQ(app->dialog.Warning.caption(),
              "Warning, file " + tmp.file("abab.000.sha256") +
                  " exists, going ahead will replace it. Split current file ?");
    cancelAt("Creating file abab.001");
    confirm();
    ui.onDoEvents = nullptr;
    EXPECT_EQ(messages(), Strings{"Split aborted"});
    // abab.000 now has new bytes that the old list does not describe. If the list stayed, a later
    // join from abab.000 would check the parts against the wrong digests.
    EXPECT_EQ(namesIn(tmp.dir()), (Strings{"abab.000", "data.bin"}));
}

TEST_F(ExecutorTest, ACancelledSplitLeavesOnlyCompleteParts) {
    const std::string bytes = seededBytes(10 * kMiB, 3);
    const std::int64_t size = 5 * kMiB / 2;  // 4 parts, each over two blocks
    // The first, a middle and the last part are cancelled in turn: with 0 nothing may be left,
    // with 3 the three parts before it stay whole.
    for (int at : {0, 1, 3}) {
        SCOPED_TRACE(at);
        open(bytes);
        const std::string label = "Creating file abab.00" + std::to_string(at);
        cancelAt(label);
        recordSplit(size, "abab.000");
        confirm();
        ui.onDoEvents = nullptr;
        EXPECT_EQ(messages(), Strings{"Split aborted"});
        Strings expected;
        // The parts before the cancelled one must be there in full; the cancelled one itself is
        // missing from expected, so an incomplete file under its name fails the listing.
        for (int k = 0; k < at; ++k) {
            expected.push_back("abab.00" + std::to_string(k));
            EXPECT_EQ(readFile(tmp.file(expected.back())), bytes.substr(k * size, size));
        }
        expected.push_back("data.bin");
        EXPECT_EQ(namesIn(tmp.dir()), expected);
        // A Break left set would cancel the next operation at its start.
        EXPECT_FALSE(app->progform.Break);
        // A remaining abab.000 would turn the next round into del&split, so the folder is cleared
        // down to the open file.
        for (const auto& n : namesIn(tmp.dir()))
            if (n != "data.bin") fs::remove(tmp.file(n));
    }
}

// 2.5 MiB in parts of 1 MiB give three parts, the last of half a MiB. Both halves of the test aim
// at that third part: first it cannot be created, then Cancel comes when it is already written.
TEST_F(ExecutorTest, AFailedSplitKeepsThePartsWrittenBeforeAndACancelAfterTheLastStopsNothing) {
    const std::string bytes = seededBytes(5 * kMiB / 2, 7);
    open(bytes);
    recordSplit(kMiB, "abab.000");
    {
        // The third part's new file cannot be made.
        const files::faults::Scoped full(Call::Create, 3, Cause::NoSpace);
        confirm();
    }
    const Strings said = messages();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("stopped after 2 of 3 parts"), std::string::npos) << said[0];
    // The two finished parts stay, but there is no checksum list, since a list is for a complete
    // set.
    EXPECT_EQ(namesIn(tmp.dir()), (Strings{"abab.000", "abab.001", "data.bin"}));
    EXPECT_EQ(readFile(tmp.file("abab.000")), bytes.substr(0, kMiB));
    EXPECT_EQ(readFile(tmp.file("abab.001")), bytes.substr(kMiB, kMiB));

    // Cancel pressed during the last yield of the last part: every part is there.
    for (const auto& n : namesIn(tmp.dir()))
        if (n != "data.bin") fs::remove(tmp.file(n));
    int yields = 0;
    // The conditions are checked from left to right, so yields counts just those at which the
    // third part's bar is full, and Cancel is pressed at the first of them.
    ui.onDoEvents = [&](int) {
        if (app->progform.Lab.caption() == "Creating file abab.002" &&
            app->progform.Bar.value() >= 100 && ++yields == 1)
            app->progform.Cancel_Click();
    };
    recordSplit(kMiB, "abab.000");
    confirm();
    ui.onDoEvents = nullptr;
    EXPECT_EQ(messages(), Strings{"Split successfully completed"});
    EXPECT_EQ(namesIn(tmp.dir()),
              (Strings{"abab.000", "abab.000.sha256", "abab.001", "abab.002", "data.bin"}));
}

// 3 * kMiB + 17 bytes make four parts, the last of 17 bytes. The result is compared with cat and
// with the original bytes, so a fault shared by writeParts and catOf would show too.
TEST_F(ExecutorTest, JoinGivesCatOfTheSourcesAndTheEditorShowsIt) {
    const std::string bytes = seededBytes(3 * kMiB + 17, 5);
    const Strings parts = writeParts(bytes, kMiB);
    open(patternBytes(10));
    recordJoin("a.000", "whole.bin");
    // Only the chosen name is recorded, in quotes. The parts after a.000 are not in this text,
    // although the joined file below proves they were taken.
    EXPECT_EQ(divide().BSfile, "\"a.000\"");
    EXPECT_EQ(divide().DSfile, tmp.file("whole.bin"));
    EXPECT_EQ(f().Action, "join");
    EXPECT_EQ(app->dialog.Warning.caption(), "Join files as " + tmp.file("whole.bin") + " ? ");
    confirm();
    EXPECT_EQ(messages(), Strings{"Join successful"});
    EXPECT_EQ(readFile(tmp.file("whole.bin")), catOf(parts));
    EXPECT_EQ(readFile(tmp.file("whole.bin")), bytes);
    EXPECT_EQ(st().FileName, tmp.file("whole.bin"));
    EXPECT_EQ(st().FileLength, static_cast<std::int64_t>(bytes.size()));
    // The first cell of the hex table shows that the joined file was really loaded into the
    // editor, and not just noted by name.
    EXPECT_EQ(f().tabe.textMatrix(0, 1), convert::Hex2(static_cast<unsigned char>(bytes[0])));
    EXPECT_FALSE(fjoin().visible());
    EXPECT_FALSE(divide().visible());
}

TEST_F(ExecutorTest, ASingleSourceAddsThePartsAfterItOnly) {
    writeParts(seededBytes(40, 6), 10);  // a.000 ... a.003
    writeFile(tmp.file("a.005"), "after the gap");
    writeFile(tmp.file("notes"), "no digit");
    writeFile(tmp.file("notes.001"), "not a part of notes");
    open(patternBytes(10));
    const struct {
        const char* source;
        Strings joined;
    } cases[] = {
        {"a.001", {"a.001", "a.002", "a.003"}},
        {"a.003", {"a.003"}},
        {"notes", {"notes"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        recordJoin(c.source, "out.bin");
        confirm();
        EXPECT_EQ(messages().back(), "Join successful");
        EXPECT_EQ(readFile(tmp.file("out.bin")), catOf(c.joined));
        // A successful join opens out.bin, and a join that would replace the open file is refused.
        // Going back to data.bin frees out.bin as the destination of the next case.
        f().OpenFile(tmp.file("data.bin"));
    }
}

// The clicks go against the order of the names, so a join that sorted its sources would give
// different bytes. The empty file in the middle adds nothing but must not end the join.
TEST_F(ExecutorTest, ASelectionIsJoinedInClickOrderOverAnExistingDestination) {
    const Strings parts = writeParts(seededBytes(30, 7), 10);
    writeFile(tmp.file("empty"), "");
    writeFile(tmp.file("out.bin"), "old destination");
    open(patternBytes(10));
    app->showJoinSelection();
    FileList& list = fjoin().Flist;
    list.clickItem(list.indexOf("a.002"));
    list.clickItem(list.indexOf("empty"), vbCtrlMask);
    list.clickItem(list.indexOf("a.000"), vbCtrlMask);
    list.clickItem(list.indexOf("a.001"), vbCtrlMask);
    EXPECT_EQ(fjoin().Ftext.text(), R"("a.002" "empty" "a.000" "a.001" )");
    fjoin().Dest.setText("out.bin");
    fjoin().ActionB_Click();
    EXPECT_EQ(f().Action, "del&join");
    EXPECT_EQ(app->dialog.Warning.caption(),
              "Warning, file " + tmp.file("out.bin") + " exists, do you want to overwrite ? ");
    confirm();
    EXPECT_EQ(messages(), Strings{"Join successful"});
    EXPECT_EQ(readFile(tmp.file("out.bin")), catOf({"a.002", "empty", "a.000", "a.001"}));
    EXPECT_EQ(f().Action, "join");  // harmless: OK is clear
}

TEST_F(ExecutorTest, AListLongerThanAnyTableIsJoinedWhole) {
    Strings names;
    // Counting from 1000 gives all names four digits, so order by name and order by number agree
    // from p1000 to p1249. The lengths run from 1 to 7 bytes, which makes a skipped or swapped
    // file show in the result.
    for (int i = 0; i < 250; ++i) {
        names.push_back(std::string("p").append(std::to_string(1000 + i)));
        writeFile(tmp.file(names.back()), seededBytes(1 + i % 7, i));
    }
    open(patternBytes(10));
    app->showJoinSelection();
    FileList& list = fjoin().Flist;
    list.clickItem(list.indexOf(names.front()));
    // Shift extends the selection from the item clicked before to this one, which selects all 250
    // names in list order.
    list.clickItem(list.indexOf(names.back()), vbShiftMask);
    EXPECT_EQ(fjoin().clickOrder(), names);
    fjoin().Dest.setText("all.bin");
    fjoin().ActionB_Click();
    confirm();
    EXPECT_EQ(readFile(tmp.file("all.bin")), catOf(names));
}

TEST_F(ExecutorTest, JoinsThatCouldNotRunAreRefusedBeforeTheyAreRecorded) {
    writeParts(seededBytes(30, 8), 10);
    fs::create_directory(tmp.file("folder"));
    open(patternBytes(10));
    // list is typed as the source text, with or without quotes, destination as the target name,
    // and says is a piece of the expected refusal.
    const struct {
        const char* list;
        const char* destination;
        std::string says;
    } cases[] = {
        {R"("a.000" "a.001" ")", "x.bin", "a double quote without its pair"},
        {R"("a.000" x" "a.001")", "x.bin", "a double quote without its pair"},
        {"", "x.bin", "Choose the files to join"},
        {"a.000", "", "Type the name of the joined file"},
        {"a.000", "folder", "a folder or another entry that is not a file"},
        {"a.000", "missing/x.bin", "Cannot write file: " + tmp.file("missing/x.bin")},
        {"a.000", "a.002", "is one of the files to join"},
        {R"("a.001" "a.000")", "a.000", "is one of the files to join"},
        {"a.000", "data.bin", "would replace the open file"},
        {R"("a.000" "gone")", "x.bin", "A file to join does not exist:\r\n" + tmp.file("gone")},
        {R"("a.000" "folder")", "x.bin", "is not a file"},
    };
    // The destination a.002 is refused although the list names a.000 alone: the parts that follow
    // are added first, and the destination is compared with the full set. Otherwise the join would
    // replace one of its own sources.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        recordJoin(c.list, c.destination);
        const Strings said = messages();
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find(c.says), std::string::npos) << said[0];
        EXPECT_FALSE(app->dialog.visible());
        EXPECT_EQ(f().Action, "");
    }
    // a.000 was also tried as a destination, so its bytes show that a refusal touches nothing.
    EXPECT_EQ(readFile(tmp.file("a.000")), seededBytes(30, 8).substr(0, 10));
}

TEST_F(ExecutorTest, ACancelledJoinLeavesTheDestinationAsItWas) {
    const std::string bytes = seededBytes(6 * kMiB, 9);
    writeParts(bytes, 2 * kMiB);
    open(patternBytes(10));
    // Cancelling in the first, second and third source, each without and with an existing
    // destination, covers the two things a cancel must restore: no file at all, or the old
    // content.
    for (int at : {0, 1, 2}) {
        for (bool existing : {false, true}) {
            SCOPED_TRACE(::testing::Message() << at << " " << existing);
            fs::remove(tmp.file("out.bin"));
            if (existing) writeFile(tmp.file("out.bin"), "old destination");
            cancelAt("Joining file a.00" + std::to_string(at) + " to out.bin");
            recordJoin("a.000", "out.bin");
            confirm();
            ui.onDoEvents = nullptr;
            EXPECT_EQ(messages(), Strings{"Join aborted"});
            EXPECT_EQ(fs::exists(tmp.file("out.bin")), existing);
            if (existing) {
                EXPECT_EQ(readFile(tmp.file("out.bin")), "old destination");
            }
            // Three parts and data.bin make four files; the bool adds one for the old destination.
            // A temporary file left by the join would raise the count.
            EXPECT_EQ(namesIn(tmp.dir()).size(), 4u + existing);
            // The join window stays open for another try, and the editor still has the file from
            // before, since the joined file is opened only after success.
            EXPECT_TRUE(fjoin().visible());
            EXPECT_EQ(st().FileName, tmp.file("data.bin"));
            EXPECT_FALSE(app->progform.Break);
        }
    }
}

// Parts with the list their split wrote, damaged in turn: the join names the part and
// the list, before it is recorded when the names tell, after the part's read when
// only its bytes do; the destination stays as it was and nothing is left beside it.
TEST_F(ExecutorTest, AJoinChecksThePartsAgainstTheListBesideTheFirst) {
    // 4 MiB in parts of 1 MiB give a.000 to a.003, so the damaged a.002 and a.003 are reached only
    // after other sources have been read.
    const std::string bytes = seededBytes(4 * kMiB, 21);
    const std::string list = tmp.file("a.000.sha256");
    const auto part = [&](int k) { return tmp.file("a.00" + std::to_string(k)); };
    // A well-formed line for another first part: the text parses as a list, and the name alone
    // gives it away.
    const std::string otherSet = ChecksumLine(std::string(64, '0'), "b.000");
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::string said;
    };
    // Without the list, a missing a.002 would pass unnoticed: the numbers from a.000 on would end
    // at a.001 and the join would give half the file. The names in the list are what reveals the
    // gap.
    const std::vector<Case> cases = {
        {"one byte flipped",
         [&] {
             std::string p = readFile(part(2));
             // Flipping one bit keeps the length, so only the digest can tell this part from the
             // right one.
             p[12345] ^= 1;
             writeFile(part(2), p);
         },
         MismatchMessage(part(2), list) + "\r\nThe join stopped."},
        {"a part too short",
         [&] { fs::resize_file(part(3), kMiB - 1); },
         MismatchMessage(part(3), list) + "\r\nThe join stopped."},
        // The list names the parts a one-part join takes.
        {"a part missing",
         [&] { fs::remove(part(2)); },
         "The checksum list " + list + " names the part a.002, which does not exist:\r\n" +
             part(2)},
        {"an extra line",
         [&] { writeFile(list, readFile(list) + ChecksumLine(std::string(64, 'f'), "a.004")); },
         "The checksum list " + list + " names the part a.004, which does not exist:\r\n" +
             part(4)},
        {"the list of another part set",
         [&] { writeFile(list, otherSet); },
         "The checksum list " + list +
             " begins with the part b.000, not with a.000, so it is not the list of the parts "
             "from a.000 on."},
        {"not a list", [&] { writeFile(list, "hello\n"); }, BadListMessage(list, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& n : namesIn(tmp.dir())) fs::remove(tmp.file(n));
        open(bytes);
        recordSplit(kMiB, "a.000");
        confirm();
        messages();
        writeFile(tmp.file("out.bin"), "old destination");
        c.damage();
        // Taken after the damage, so that the comparison at the end shows what the join changed
        // and not what the case did itself. data.bin is already in it, so opening new bytes under
        // that name does not alter the listing.
        const Strings before = namesIn(tmp.dir());
        open(patternBytes(10));
        recordJoin("a.000", "out.bin");
        Strings said = messages();
        // Silence after recording means the damage is not visible in the names. The join is then
        // confirmed, and the message has to come from the run; both ways end in the same checks.
        if (said.empty()) {
            confirm();
            said = messages();
        }
        EXPECT_EQ(said, Strings{c.said});
        EXPECT_EQ(readFile(tmp.file("out.bin")), "old destination");
        EXPECT_EQ(namesIn(tmp.dir()), before);
    }
    // Undamaged, the join says so on a second line.
    for (const auto& n : namesIn(tmp.dir())) fs::remove(tmp.file(n));
    open(bytes);
    recordSplit(kMiB, "a.000");
    confirm();
    open(patternBytes(10));
    // Drops the message of the split, so the next check sees only what the join says.
    messages();
    recordJoin("a.000", "out.bin");
    confirm();
    EXPECT_EQ(messages(),
              Strings{"Join successful\r\nAll 4 parts matched the checksum list " + list + "."});
    EXPECT_EQ(readFile(tmp.file("out.bin")), bytes);
}

TEST_F(ExecutorTest, TooLittleFreeSpaceIsFoundBeforeAnythingIsWritten) {
    writeParts(seededBytes(30, 10), 10);
    open(patternBytes(100));
    // One byte short of the 100 the split needs, so an estimate that is off by one would let it
    // through.
    files::faults::LimitFreeSpace(99);
    recordSplit(10, "abab.000");
    EXPECT_FALSE(app->dialog.visible());
    EXPECT_EQ(messages(), Strings{"Not enough free disk space to split the file into " + tmp.dir() +
                                  ": 100 bytes are needed, 99 are free."});

    // Recorded with room enough, run when the room is gone.
    recordJoin("a.000", "out.bin");
    EXPECT_TRUE(app->dialog.visible());
    // The 30 bytes fitted when the join was recorded with 99 free, and now they do not. The run
    // therefore has to measure again and not rely on the earlier check.
    files::faults::LimitFreeSpace(29);
    confirm();
    EXPECT_EQ(messages(), Strings{"Not enough free disk space to write " + tmp.file("out.bin") +
                                  ": 30 bytes are needed, 29 are free."});
    // Chosen again under the same limit, the join is already refused on recording, and no question
    // is shown.
    recordJoin("a.000", "out.bin");
    EXPECT_FALSE(app->dialog.visible());
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(namesIn(tmp.dir()), (Strings{"a.000", "a.001", "a.002", "data.bin"}));
}

// The free-space check at its edge: room for exactly the parts is enough, and parts
// that replace files of their names need only what those do not give back.
TEST_F(ExecutorTest, ExactlyEnoughRoomSplitsAndReplacedPartsGiveTheirRoomBack) {
    constexpr std::int64_t kPart = 64 * 1024;
    open(seededBytes(3 * kPart, 12));
    // The limit is 3 * 65536 = 196608 bytes, the parts and nothing more. The split passes, so the
    // need is compared without demanding a spare byte, and the checksum list is not counted in it.
    files::faults::LimitFreeSpace(3 * kPart);
    recordSplit(kPart, "abab.000");
    confirm();
    EXPECT_EQ(messages(), Strings{"Split successfully completed"});

    // abab.001 and abab.002 are replaced in place of being deleted first: room for
    // abab.000 alone is enough.
    fs::remove(tmp.file("abab.000"));
    files::faults::LimitFreeSpace(kPart);
    recordSplit(kPart, "abab.000");
    EXPECT_EQ(f().Action, "split");
    confirm();
    EXPECT_EQ(messages(), Strings{"Split successfully completed"});
    EXPECT_TRUE(fs::exists(tmp.file("abab.000")));
    files::faults::LimitFreeSpace(kPart - 1);
    // Removing abab.000 again makes it the one part without a file to replace, so the need is once
    // more 65536 bytes, against 65535 free.
    fs::remove(tmp.file("abab.000"));
    recordSplit(kPart, "abab.000");
    const Strings said = messages();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(said[0].starts_with("Not enough free disk space") &&
                said[0].ends_with(": 65536 bytes are needed, 65535 are free."))
        << said[0];
}

// A source rewritten by another program after its first block was copied: what was
// read is not what was checked, so nothing is joined.
TEST_F(ExecutorTest, ASourceRewrittenWhileItIsCopiedLeavesNoResult) {
    const std::string bytes = seededBytes(5 * kMiB, 13);
    // The odd size gives two parts of 2097157 bytes and one of 1048566, so a.001 is long enough to
    // be still in progress after its first block.
    writeParts(bytes, 2 * kMiB + 5);
    open(patternBytes(10));
    ui.onDoEvents = [this](int) {
        // The bar must have left zero: before that nothing of a.001 has been copied, and the join
        // could simply read the new bytes from the start.
        if (app->progform.Lab.caption() != "Joining file a.001 to out.bin" ||
            app->progform.Bar.value() == 0)
            return;
        std::fstream io(tmp.file("a.001"), std::ios::in | std::ios::out | std::ios::binary);
        io.seekp(100);  // in the block already copied
        io.write("sixteen bytes!!!", 16);
        ui.onDoEvents = nullptr;
    };
    recordJoin("a.000", "out.bin");
    confirm();
    const Strings said = messages();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], "The file " + tmp.file("a.001") +
                           " changed on disk while the files were being joined.\r\nThe join "
                           "stopped.");
    EXPECT_FALSE(fs::exists(tmp.file("out.bin")));
    EXPECT_EQ(namesIn(tmp.dir()), (Strings{"a.000", "a.001", "a.002", "data.bin"}));
}

TEST_F(ExecutorTest, ASecondCommandIsRefusedWhileOneRuns) {
    open(seededBytes(4 * kMiB, 11));
    bool tried = false;
    ui.onDoEvents = [&](int) {
        if (tried || !app->busy()) return;
        // Set before the buttons are pressed, because those calls may yield themselves and come
        // back into this hook.
        tried = true;
        fsel().ActionB_Click();  // Split pressed again meanwhile
        fjoin().ActionB_Click();
        // Setting OK and ticking the timer is how an answered question starts a command, so this
        // tries to run the executor a second time from within the first, past the windows' own
        // buttons.
        f().OK = true;  // a question answered meanwhile
        f().Timer1.tick();
    };
    recordSplit(kMiB, "abab.000");
    confirm();
    const std::string busy =
        "Another operation is running. Wait until it ends, or press Cancel in its progress "
        "window.";
    // One refusal for each of the three attempts, in front of the success: the running split was
    // neither stopped nor started again.
    EXPECT_EQ(messages(), (Strings{busy, busy, busy, "Split successfully completed"}));
    EXPECT_EQ(namesIn(tmp.dir()).size(), 6u);  // four parts, their list, data.bin
}

TEST_F(ExecutorTest, AFileOpenedSinceTheSplitWasChosenIsNotSplit) {
    open(patternBytes(10));
    recordSplit(5, "abab.000");
    f().OpenFile(writeFile(tmp.file("other.bin"), patternBytes(20)));
    confirm();
    const Strings said = messages();
    ASSERT_EQ(said.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(said[0].rfind("Another file was opened since the split was chosen", 0), 0u);
    EXPECT_FALSE(fs::exists(tmp.file("abab.000")));
}

// Every system call of every kind failing in turn: the command either completes or
// reports one message naming a file; what is on disk is complete or as it was.
struct SplitJoinFaults : ExecutorTest {
    /// For each kind and cause, n = 1, 2, ...: record (the folder emptied first), arm
    /// the nth call, confirm, and check what was said and left, until the nth call is
    /// no longer reached.
    void forEachFault(std::initializer_list<Call> kinds, const std::function<void()>& record,
                      const std::function<void(const Strings& said, bool fired)>& check) {
        for (Call kind : kinds) {
            for (Cause cause : {Cause::NoSpace, Cause::IoError, Cause::AccessDenied}) {
                // There is no upper bound on n: the loop ends when the command finishes without
                // reaching the armed call. This relies on each round making the same finite series
                // of calls, which is why the folder is emptied and recorded afresh each time.
                for (int n = 1;; ++n) {
                    SCOPED_TRACE(::testing::Message()
                                 << "kind " << static_cast<int>(kind) << " call " << n);
                    for (const auto& e : namesIn(tmp.dir())) fs::remove(tmp.file(e));
                    record();
                    messages();
                    // Armed after recording, so that n counts the calls of the confirmed command
                    // and none of those that prepared it.
                    files::faults::Arm(kind, n, cause);
                    confirm();
                    const bool fired = files::faults::Fired();
                    // Fired is read first, then the fault is taken away, so that the files check
                    // looks at are not hit by it.
                    files::faults::Disarm();
                    // check also sees the last round, in which nothing fired, so success is tested
                    // for each kind and cause. An ASSERT inside it leaves only the check itself;
                    // the loop goes on with the next n.
                    check(messages(), fired);
                    if (!fired) break;
                }
            }
        }
    }
    // 2.5 MiB in parts of kSize: two full parts and one of half a MiB.
    const std::string bytes = seededBytes(5 * kMiB / 2, 13);
    static constexpr std::int64_t kSize = kMiB;

    /// A join of three parts over an existing destination through every fault; with
    /// listed, the parts carry the checksum list their split wrote.
    void joinFaultLoop(bool listed) {
        const std::string success =
            listed ? "Join successful\r\nAll 3 parts matched the checksum list " +
                         tmp.file("a.000.sha256") + "."
                   : "Join successful";
        const auto record = [&] {
            if (listed) {
                // The list has to come from a real split, so that its digests fit the parts. That
                // split is confirmed here, before a fault is armed.
                open(bytes);
                recordSplit(kSize, "a.000");
                confirm();
            } else {
                writeParts(bytes, kSize);
            }
            writeFile(tmp.file("out.bin"), "old destination");
            // Opens another file, so that neither the sources nor out.bin is the open file when
            // the join is recorded.
            open(patternBytes(10));
            recordJoin("a.000", "out.bin");
        };
        forEachFault({Call::Open, Call::Create, Call::Read, Call::Write, Call::Flush, Call::Rename,
                      Call::Delete},
                     record, [&](const Strings& said, bool fired) {
                         ASSERT_GE(said.size(), 1u);
                         const std::string now = readFile(tmp.file("out.bin"));
                         // Opening the joined file afterwards may fail and say so first.
                         if (said.back() == success) {
                             EXPECT_EQ(now, bytes);
                         } else if (fs::exists(tmp.file("out.bin.new"))) {
                             // The replace was refused: the joined file is complete beside it.
                             EXPECT_TRUE(fired);
                             ASSERT_EQ(said.size(), 1u);
                             EXPECT_NE(said[0].find(tmp.file("out.bin.new")), std::string::npos)
                                 << said[0];
                             EXPECT_EQ(now, "old destination");
                             EXPECT_TRUE(readFile(tmp.file("out.bin.new")) == bytes);
                             // Removed after its content was checked, so that one count of files
                             // fits all three outcomes.
                             fs::remove(tmp.file("out.bin.new"));
                         } else {
                             EXPECT_TRUE(fired);
                             ASSERT_EQ(said.size(), 1u);
                             // The message has to name a file with its full path, not just say
                             // that something failed.
                             EXPECT_NE(said[0].find(tmp.dir()), std::string::npos) << said[0];
                             EXPECT_EQ(now, "old destination");
                         }
                         // Three parts, their list, out.bin, data.bin.
                         EXPECT_EQ(namesIn(tmp.dir()).size(), listed ? 6u : 5u);
                     });
    }
};

TEST_F(SplitJoinFaults, ASplitLeavesCompletePartsOnly) {
    const auto record = [&] {
        open(bytes);
        // Two earlier parts make this a del&split, so deleting and replacing existing files are
        // among the calls that can fail.
        writeFile(tmp.file("abab.000"), "earlier");
        writeFile(tmp.file("abab.001"), "earlier");
        recordSplit(kSize, "abab.000");
    };
    forEachFault({Call::Open, Call::Create, Call::Read, Call::Write, Call::Flush, Call::Rename,
                  Call::Delete},
                 record, [&](const Strings& said, bool fired) {
                     ASSERT_EQ(said.size(), 1u);
                     const bool done = said[0] == "Split successfully completed";
                     if (!done) {
                         EXPECT_TRUE(fired);
                         EXPECT_NE(said[0].find(tmp.dir()), std::string::npos) << said[0];
                     }
                     // name is a copy because the suffix .new is cut off it further down.
                     for (std::string name : namesIn(tmp.dir())) {
                         if (name == "data.bin") continue;
                         // The list appears once every part is in place, and only then.
                         if (name.starts_with("abab.000.sha256")) {
                             // A list may exist without success in one case: every part is in
                             // place but putting the list under its own name was refused. It then
                             // lies complete beside it, as .new.
                             EXPECT_TRUE(done || name.ends_with(".new")) << said[0];
                             // The name given here and the names inside the list are relative, so
                             // this needs the temporary folder as the working directory.
                             EXPECT_EQ(runTool({"sha256sum", "-c", "--quiet", name}), 0);
                             continue;
                         }
                         const std::string part = readFile(tmp.file(name));
                         // A part whose replace was refused is complete beside its name, and
                         // the message says where.
                         if (name.size() == 12 && name.ends_with(".new")) {
                             EXPECT_NE(said[0].find(tmp.file(name)), std::string::npos) << said[0];
                             // "abab.001.new" has 12 characters; cut to 8 it is "abab.001", and
                             // the checks below treat it like a part in its place.
                             name.resize(8);
                         }
                         // Nothing but the parts is left.
                         ASSERT_TRUE(name.size() == 8 && name.rfind("abab.00", 0) == 0) << name;
                         if (part == "earlier") continue;  // not deleted, since deleting failed
                         // The last digit gives the offset: abab.002 must hold the bytes from 2 *
                         // kSize on, where substr stops at the end of the file after half a MiB.
                         EXPECT_EQ(part, bytes.substr((name.back() - '0') * kSize, kSize)) << name;
                     }
                     if (done) {
                         // Three parts, their list and data.bin.
                         EXPECT_EQ(namesIn(tmp.dir()).size(), 5u);
                     }
                 });
}

TEST_F(SplitJoinFaults, AJoinLeavesTheDestinationAsItWasOrComplete) {
    joinFaultLoop(false);
}

TEST_F(SplitJoinFaults, AVerifiedJoinLeavesTheDestinationAsItWasOrComplete) {
    // With a list, its own opening and reading join the calls that can fail, and a failure there
    // must not pass as a join without a check: the success text expected names the list.
    joinFaultLoop(true);
}

}  // namespace
}  // namespace vt::test
