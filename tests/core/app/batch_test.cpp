// The command-line verbs against the windows: the same parts, list and joined file,
// the exit statuses and messages of what they refuse, --force, and SIGINT, SIGTERM or
// SIGHUP in the middle of a split and of a join.

#include "app/batch.h"

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>

#include "app/command_line.h"
#include "app/console_ui.h"
#include "core/splitjoin/splitjoin_support.h"
#include "files/temporary_names.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;
constexpr std::int64_t kMiB = 1 << 20;

/// The console with a hook at every yield, before the console's own work.
struct HookedConsole : ConsoleUi {
    using ConsoleUi::ConsoleUi;
    std::function<void(Progform&)> hook;
    void DoEvents() override {
        // The hook is skipped while watched() has no progress form to hand it.
        if (hook && watched()) hook(*watched());
        ConsoleUi::DoEvents();
    }
};

struct Ran {
    int status = -1;
    std::string said;
    /// What went to standard output (--checksum's values).
    std::string printed;
};

std::string readBack(std::FILE* f) {
    std::string text;
    std::rewind(f);
    char block[4096];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;) text.append(block, n);
    std::fclose(f);
    return text;
}

struct BatchTest : SplitJoinFixture {
    // 5 * 1048576 / 2 = 2621440 bytes. Split at 1M they make two full parts and a third of 524288
    // bytes, which is where the "3 parts" in the expected messages comes from.
    const std::string bytes = seededBytes(5 * kMiB / 2, 31);

    BatchTest() { writeFile(tmp.file("data.bin"), bytes); }

    /// The verb of args, run to its end; its status and what it printed.
    Ran batch(const Strings& args, const std::function<void(Progform&)>& hook = nullptr) {
        const std::optional<BatchCommand> command = BatchCommandOf(args);
        EXPECT_TRUE(command);
        if (!command) return {};
        std::FILE* out = std::tmpfile();
        std::FILE* results = std::tmpfile();
        Ran ran;
        {
            HookedConsole console(out, false);
            console.hook = hook;
            ran.status = RunBatch(*command, console, results);
        }
        ran.said = readBack(out);
        ran.printed = readBack(results);
        return ran;
    }
    /// Every file below the temporary folder with its bytes.
    std::map<std::string, std::string> snapshot() {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(tmp.dir()))
            if (e.is_regular_file()) files[e.path().string()] = readFile(e.path().string());
        return files;
    }
};

// The windows split the bytes into win, the verb splits them into cli, and the files of win serve
// as the reference. The later steps reuse those parts: verify, join, a split over them, then a
// damaged part. Each relies on the files the steps before it left, so their order matters.
TEST_F(BatchTest, TheVerbsGiveWhatTheWindowsGive) {
    fs::create_directories(tmp.file("win"));
    fs::create_directories(tmp.file("cli"));
    open(bytes);
    // The names recorded for the window carry no folder; the current folder is what sends them to
    // win.
    st().CurrentDir = tmp.file("win") + "/";
    recordSplit(kMiB, "m.000");
    confirm();
    ASSERT_EQ(messages(), Strings{"Split successfully completed"});

    const Ran split = batch({"--split", "data.bin", "1M", "cli/m.000"});
    EXPECT_EQ(split.status, 0);
    EXPECT_EQ(split.said, "Split successfully completed\n");
    const Strings names = namesIn(tmp.file("win"));
    ASSERT_EQ(names, (Strings{"m.000", "m.000.sha256", "m.001", "m.002"}));
    ASSERT_EQ(namesIn(tmp.file("cli")), names);
    for (const std::string& n : names)
        EXPECT_EQ(readFile(tmp.file("cli/" + n)), readFile(tmp.file("win/" + n))) << n;

    // The verb gets a relative name, but its messages must give the full path.
    const std::string list = tmp.file("cli/m.000.sha256");
    const Ran verify = batch({"--verify", "cli/m.000.sha256"});
    EXPECT_EQ(verify.status, 0);
    EXPECT_EQ(verify.said, "All 3 parts matched the checksum list " + list + ".\n");

    // The destination by default is the first part's name without its number.
    const Ran join = batch({"--join", "cli/m.000"});
    EXPECT_EQ(join.status, 0);
    EXPECT_EQ(join.said,
              "Join successful\nAll 3 parts matched the checksum list " + list + ".\n");
    EXPECT_TRUE(readFile(tmp.file("cli/m")) == bytes);
    // The current folder is still win, so the window joins its own parts to win/m.
    recordJoin("m.000", "m");
    confirm();
    EXPECT_TRUE(readFile(tmp.file("win/m")) == readFile(tmp.file("cli/m")));

    // The default part name is the file's with ".000" (over the parts there: --force);
    // a join names its destination.
    const Ran plain = batch({"--split", "cli/m", "1000KB", "--force"});
    // KB counts in thousands, so 1000KB is 1000000 bytes. The 2621440 bytes again make three
    // parts, the last of 621440, and all the earlier parts are written over.
    EXPECT_EQ(plain.status, 0) << plain.said;
    EXPECT_TRUE(readFile(tmp.file("cli/m.000")) == bytes.substr(0, 1000000));
    EXPECT_EQ(batch({"--join", "cli/m.000", "again.bin"}).status, 0);
    EXPECT_TRUE(readFile(tmp.file("again.bin")) == bytes);

    // A damaged part: --verify and --join name it, and nothing is joined.
    std::string damaged = readFile(tmp.file("cli/m.001"));
    // Flipping one bit of the eighth byte keeps the part's length, so only the checksum can reveal
    // the damage.
    damaged[7] ^= 0x40;
    writeFile(tmp.file("cli/m.001"), damaged);
    const std::string mismatch = "The part " + tmp.file("cli/m.001") +
                                 " does not match its checksum in the list " +
                                 tmp.file("cli/m.000.sha256") +
                                 ": it was damaged or changed since the list was written.\n";
    const Ran verifyDamaged = batch({"--verify", "cli/m.000.sha256"});
    EXPECT_EQ(verifyDamaged.status, 1);
    EXPECT_EQ(verifyDamaged.said, mismatch + "1 of 3 parts did not match the checksum list " +
                                      tmp.file("cli/m.000.sha256") + ".\n");
    const Ran joinDamaged = batch({"--join", "cli/m.000", "broken.bin"});
    EXPECT_EQ(joinDamaged.status, 1);
    EXPECT_EQ(joinDamaged.said, mismatch + "The join stopped.\n");
    EXPECT_FALSE(fs::exists(tmp.file("broken.bin")));
    // The full listing also shows that the stopped join left no temporary file beside the others.
    EXPECT_EQ(namesIn(tmp.dir()), (Strings{"again.bin", "cli", "data.bin", "win"}));
}

// The command line numbers the parts by a trailing field, the windows by their own
// rule; a one-part join takes what the checksum list names, so parts made either way
// join either way, byte for byte, with digits in the file's name and in its folder.
TEST_F(BatchTest, PartsNamedByEitherRuleJoinBothWays) {
    const std::string folder = tmp.file("v2 backup1") + "/";
    fs::create_directories(folder);
    const std::string iso = seededBytes(5000, 7);
    writeFile(folder + "disk1.iso", iso);

    ASSERT_EQ(batch({"--split", "v2 backup1/disk1.iso", "2000"}).status, 0);
    const Strings cliParts{"disk1.iso", "disk1.iso.000", "disk1.iso.000.sha256", "disk1.iso.001",
                           "disk1.iso.002"};
    EXPECT_EQ(namesIn(folder), cliParts);
    EXPECT_EQ(readFile(folder + "disk1.iso.002"), iso.substr(4000));
    // The joined file's default name drops the trailing field.
    fs::rename(folder + "disk1.iso", folder + "original");
    const Ran join = batch({"--join", "v2 backup1/disk1.iso.000"});
    EXPECT_EQ(join.status, 0) << join.said;
    EXPECT_TRUE(readFile(folder + "disk1.iso") == iso);
    // A folder as the first part takes the file's name with ".000" inside it.
    fs::create_directories(tmp.file("into7"));
    for (const std::string into : {"into7", "into7/"}) {
        EXPECT_EQ(batch({"--split", "v2 backup1/disk1.iso", "2K", into, "--force"}).status, 0);
        EXPECT_EQ(namesIn(tmp.file("into7")), (Strings{"disk1.iso.000", "disk1.iso.000.sha256",
                                                       "disk1.iso.001", "disk1.iso.002"}));
    }
    // A first part that ends in digits numbers from them and keeps their width.
    EXPECT_EQ(batch({"--split", "v2 backup1/disk1.iso", "2000", "into7/p.0017"}).status, 0);
    EXPECT_TRUE(readFile(tmp.file("into7/p.0019")) == iso.substr(4000));
    EXPECT_FALSE(fs::exists(tmp.file("into7/p.0020")));
    EXPECT_EQ(batch({"--join", "into7/p.0017"}).status, 0);
    EXPECT_TRUE(readFile(tmp.file("into7/p")) == iso);

    // The window joins the command line's parts by their list.
    open(bytes);
    st().CurrentDir = folder;
    recordJoin("disk1.iso.000", "window.iso");
    confirm();
    EXPECT_EQ(messages().back().rfind("Join successful", 0), 0u);
    EXPECT_TRUE(readFile(folder + "window.iso") == iso);

    // The window's parts of "part5x.bin" join from the command line by theirs.
    start(folder + "original");
    st().CurrentDir = folder;
    recordSplit(2000, "part5x.bin");
    confirm();
    ASSERT_EQ(messages().back(), "Split successfully completed");
    EXPECT_TRUE(fs::exists(folder + "part007bin"));
    // (The window's folder list made the parts' folder the working folder.)
    const Ran back = batch({"--join", folder + "part005bin", folder + "cli.iso"});
    EXPECT_EQ(back.status, 0) << back.said;
    EXPECT_TRUE(readFile(folder + "cli.iso") == iso);
    // Without a trailing field there is no default name to give the result.
    EXPECT_EQ(batch({"--join", folder + "part005bin"}).status, 2);
}

// What the list beside the first part says is taken as sha256sum -c takes it, and
// neither the list nor a part it names is ever the joined file.
TEST_F(BatchTest, TheChecksumListDecidesWhatIsJoined) {
    ASSERT_EQ(batch({"--split", "data.bin", "1M", "p.000"}).status, 0);
    const std::string list = tmp.file("p.000.sha256");
    const std::string lines = readFile(list);
    const auto before = snapshot();
    for (const std::string destination : {"p.000.sha256", "p.002"}) {
        SCOPED_TRACE(destination);
        const Ran ran = batch({"--join", "p.000", destination, "--force"});
        EXPECT_EQ(ran.status, 1);
        EXPECT_EQ(ran.said.rfind("The joined file " + tmp.file(destination) + " is ", 0), 0u)
            << ran.said;
        EXPECT_TRUE(snapshot() == before);
    }
    // The same in the join window.
    open(bytes);
    recordJoin("p.000", "p.000.sha256");
    EXPECT_EQ(messages(), Strings{"The joined file " + list + " is the checksum list " + list +
                                  " of the files to join. Choose another name for it."});
    EXPECT_TRUE(snapshot() == before);

    // A blank line at the end, as an editor leaves it, changes nothing.
    writeFile(list, lines + "\n");
    EXPECT_EQ(batch({"--verify", "p.000.sha256"}).status, 0);
    EXPECT_EQ(batch({"--join", "p.000", "blank.bin"}).status, 0);
    EXPECT_TRUE(readFile(tmp.file("blank.bin")) == bytes);

    // A part named twice is said to be named twice, not to be missing.
    const std::string second = lines.substr(lines.find('\n') + 1);
    writeFile(list, lines + second.substr(0, second.find('\n') + 1));
    const Ran twice = batch({"--join", "p.000", "twice.bin"});
    EXPECT_EQ(twice.status, 1);
    EXPECT_EQ(twice.said, "The checksum list " + list + " names the part p.001 twice, so it "
                                                         "cannot be checked.\n");
    // A list that begins with another part is not the first part's.
    writeFile(list, second + lines.substr(0, lines.find('\n') + 1));
    const Ran other = batch({"--join", "p.000", "other.bin"});
    EXPECT_EQ(other.status, 1);
    EXPECT_EQ(other.said.rfind("The checksum list " + list + " begins with the part p.001", 0), 0u)
        << other.said;
    EXPECT_FALSE(fs::exists(tmp.file("twice.bin")));
    EXPECT_FALSE(fs::exists(tmp.file("other.bin")));
}

TEST_F(BatchTest, RefusedCommandsSayWhyAndWriteNothing) {
    writeFile(tmp.file("single"), "no number in this name");
    writeFile(tmp.file("single.000"), seededBytes(5000, 3));  // more than the free space below
    writeFile(tmp.file("ten.000"), "0123456789");
    writeFile(tmp.file("empty.000"), "");
    struct Case {
        Strings args;
        int status;
        std::string said;  // the start of what is printed
        std::int64_t freeSpace = -1;
    };
    const std::string invalid = "vantrope: invalid part size '";
    const std::vector<Case> cases = {
        {{"--split", "data.bin", "0"}, 2, invalid + "0'"},
        {{"--split", "data.bin", "-1"}, 2, invalid + "-1'"},
        {{"--split", "data.bin", "ten"}, 2, invalid + "ten'"},
        {{"--split", "data.bin", "1KiB"}, 2, invalid + "1KiB'"},
        {{"--split", "data.bin", "99999999999T"}, 2, invalid + "99999999999T'"},
        {{"--split", "data.bin", "3M"}, 2,
         "vantrope: the part size 3145728 is larger than the file " + tmp.file("data.bin")},
        {{"--split", "missing.bin", "1K"}, 1, "Cannot open file"},
        {{"--split", "data.bin", "1M", "abab998"}, 1,
         "This split needs 3 parts, but the base name abab998 numbers its parts from 998 to "
         "999, which allows only 2 parts."},
        {{"--split", "data.bin", "1M"}, 1, "Not enough free disk space to write", 1000},
        {{"--join", "nothing.000"}, 1, "A file to join does not exist:\n" + tmp.file("nothing.000")},
        {{"--split", "data.bin", "1M", "p.9998"}, 1,
         "This split needs 3 parts, but the base name p.9998 numbers its parts from 9998 to "
         "9999, which allows only 2 parts."},
        {{"--split", "data.bin", "1000", "missing/p.000"}, 1,
         "The folder " + tmp.file("missing") +
             " does not exist, so the parts cannot be written there.\n"},
        // The command line has no open file: it names the file it splits.
        {{"--split", "ten.000", "4", "ten.000"}, 1,
         "The part " + tmp.file("ten.000") + " would be the file to split itself."},
        {{"--split", "empty.000", "1"}, 1,
         "The file " + tmp.file("empty.000") + " is empty, so there is nothing to split.\n"},
        {{"--join", "single"}, 2,
         "vantrope: the name single does not end in a part number of three or more digits"},
        {{"--join", "single", "out.bin"}, 2, "vantrope: the name single does not end"},
        {{"--join", "single.000", "out.bin"}, 1, "Not enough free disk space", 1000},
        {{"--verify", "none.sha256"}, 1, "Cannot open file"},
        {{"--verify", "data.bin"}, 1,
         "The checksum list " + tmp.file("data.bin") + " is not a list of SHA-256 checksums"},
        {{"--split", "data.bin"}, 2, "vantrope: --split takes FILE SIZE [FIRSTPART].\nTry"},
        {{"--join"}, 2, "vantrope: --join takes FIRSTPART [DESTINATION]."},
        {{"--verify", "a", "b"}, 2, "vantrope: --verify takes LIST."},
        {{"--force"}, 2, "vantrope: --force goes with --split or --join."},
        {{"--force", "data.bin"}, 2, "vantrope: data.bin is not a command"},
        {{"--checksum"}, 2, "vantrope: --checksum takes FILE [START LENGTH]."},
        {{"--checksum", "data.bin", "0"}, 2, "vantrope: --checksum takes FILE [START LENGTH]."},
        {{"--checksum", "data.bin", "0x", "1"}, 2, "vantrope: invalid start '0x'"},
        {{"--checksum", "data.bin", "1", "-1"}, 2, "vantrope: invalid length '-1'"},
        {{"--checksum", "data.bin", "0", "99999999999999999999"}, 2, "vantrope: invalid length"},
        {{"--checksum", "data.bin", "0x280001", "0"}, 2,
         "vantrope: the range of 0 bytes from 2621441 passes the end of " + tmp.file("data.bin")},
        {{"--checksum", "data.bin", "1", "2621440"}, 2, "vantrope: the range of 2621440 bytes"},
        {{"--checksum", "missing.bin"}, 1, "Cannot open file"},
    };
    const auto before = snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.at(0) + " " + (c.args.size() > 1 ? c.args[1] : ""));
        files::faults::LimitFreeSpace(c.freeSpace);
        const Ran ran = batch(c.args);
        files::faults::LimitFreeSpace(-1);
        EXPECT_EQ(ran.status, c.status);
        EXPECT_EQ(ran.said.rfind(c.said, 0), 0u) << ran.said;
        EXPECT_EQ(ran.said.back(), '\n');
        EXPECT_TRUE(snapshot() == before);
    }

    // The disk fills up while the second part is written: the first stays, no list.
    {
        const files::faults::Scoped full(files::faults::Call::Write, 2, files::faults::Cause::NoSpace);
        const Ran ran = batch({"--split", "data.bin", "1M", "p.000"});
        EXPECT_EQ(ran.status, 1);
        EXPECT_NE(ran.said.find("The split stopped after 1 of 3 parts."), std::string::npos)
            << ran.said;
    }
    EXPECT_EQ(namesIn(tmp.dir()),
              (Strings{"data.bin", "empty.000", "p.000", "single", "single.000", "ten.000"}));
}

/// CRC-32 (the zlib and PNG one) bit by bit, in 8 lower-case hexadecimal digits.
std::string crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320 & (0u - (crc & 1)));
    }
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", crc ^ 0xFFFFFFFF);
    return hex;
}

TEST_F(BatchTest, ChecksumPrintsWhatTheToolsPrint) {
    const std::string path = tmp.file("data.bin");
    const auto tool = [&](const std::string& name, const std::string& input) {
        runTool({name, input}, tmp.file("tool.out"));
        const std::string out = readFile(tmp.file("tool.out"));
        fs::remove(tmp.file("tool.out"));
        return out.substr(0, out.find(' '));
    };
    const auto expected = [&](const std::string& input) {
        return "CRC-32: " + crc32(readFile(input)) + "\nMD5: " + tool("md5sum", input) + "\nSHA-1: " +
               tool("sha1sum", input) + "\nSHA-256: " + tool("sha256sum", input) +
               "\nSHA-512: " + tool("sha512sum", input) + "\n";
    };
    const Ran whole = batch({"--checksum", "data.bin"});
    EXPECT_EQ(whole.status, 0) << whole.said;
    EXPECT_EQ(whole.said, "");
    EXPECT_EQ(whole.printed, expected(path));

    // A range in hexadecimal and decimal, across a block boundary; and the empty range.
    writeFile(tmp.file("range.bin"), bytes.substr(0xFFFF0, 1048600));
    const Ran range = batch({"--checksum", "data.bin", "0xffff0", "1048600"});
    EXPECT_EQ(range.status, 0) << range.said;
    EXPECT_EQ(range.printed, expected(tmp.file("range.bin")));
    const Ran none = batch({"--checksum", path, "7", "0"});
    EXPECT_EQ(none.printed.substr(0, 17), "CRC-32: 00000000\n");

    // A read that fails: exit 1, the cause named, nothing printed.
    const files::faults::Scoped fault(files::faults::Call::Read, 2, files::faults::Cause::IoError);
    const Ran failed = batch({"--checksum", "data.bin"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.said.find(path), std::string::npos) << failed.said;
    EXPECT_EQ(failed.printed, "");
}

// The files in the way are removed one after another, and each refusal must name the first one
// still there: p.000, p.001, p.002 and at last the list alone.
TEST_F(BatchTest, NothingIsReplacedWithoutForce) {
    ASSERT_EQ(batch({"--split", "data.bin", "1M", "p.000"}).status, 0);
    const std::string exists = " exists already; nothing was written. Give --force to replace it.\n";
    // A part with other contents blocks the split just the same.
    writeFile(tmp.file("p.002"), "changed");
    // Any part that is there, or only the list, stops the split.
    for (const std::string gone : {"", "p.000", "p.001"}) {
        // The empty first entry removes nothing, so the first round meets all the parts.
        if (!gone.empty()) fs::remove(tmp.file(gone));
        const std::string first = fs::exists(tmp.file("p.000"))   ? "p.000"
                                  : fs::exists(tmp.file("p.001")) ? "p.001"
                                                                  : "p.002";
        const Ran ran = batch({"--split", "data.bin", "1M", "p.000"});
        EXPECT_EQ(ran.status, 1);
        EXPECT_EQ(ran.said, "The file " + tmp.file(first) + exists);
    }
    fs::remove(tmp.file("p.002"));
    const Ran listOnly = batch({"--split", "data.bin", "1M", "p.000"});
    EXPECT_EQ(listOnly.said, "The file " + tmp.file("p.000.sha256") + exists);
    // Nothing but the list is left, which shows that no refused split wrote a part again.
    EXPECT_EQ(namesIn(tmp.dir()), (Strings{"data.bin", "p.000.sha256"}));
    // The option is accepted between the verb and its operands as well as at the end.
    EXPECT_EQ(batch({"--split", "--force", "data.bin", "1M", "p.000"}).status, 0);

    // Without a destination, joining p.000 writes to p, so this file is in the way. It must
    // survive the refusal intact and be replaced only under --force.
    writeFile(tmp.file("p"), "old");
    const Ran join = batch({"--join", "p.000"});
    EXPECT_EQ(join.status, 1);
    EXPECT_EQ(join.said, "The file " + tmp.file("p") + exists);
    EXPECT_EQ(readFile(tmp.file("p")), "old");
    EXPECT_EQ(batch({"--join", "p.000", "--force"}).status, 0);
    EXPECT_TRUE(readFile(tmp.file("p")) == bytes);
}

// What an interrupted run left at the names a command writes: an unfinished file is
// removed with a line saying so; a complete one stops the command, --force or not, and
// stays for the editor to offer.
TEST_F(BatchTest, LeftoversAtThePartsAndTheDestination) {
    const auto plant = [&](const std::string& name, files::TemporaryState state) {
        const std::string token = files::NewTemporaryToken(name);
        return writeFile(tmp.file(files::TemporaryName(name, token, state, 255)), "kept");
    };
    const std::string unfinished = plant("p.001", files::TemporaryState::Writing);
    Ran ran = batch({"--split", "data.bin", "1M", "p.000"});
    EXPECT_EQ(ran.status, 0);
    EXPECT_NE(ran.said.find("vantrope: removed " + unfinished + ", an unfinished file"),
              std::string::npos)
        << ran.said;
    EXPECT_FALSE(fs::exists(unfinished));

    struct Case {
        Strings args;
        std::string name;
        files::TemporaryState state;
        const char* says;
    };
    const Case cases[] = {
        {{"--split", "--force", "data.bin", "1M", "p.000"},
         "p.002",
         files::TemporaryState::Complete,
         "after it had written the complete new version of "},
        {{"--split", "data.bin", "1M", "p.000", "--force"},
         "p.000.sha256",
         files::TemporaryState::Copying,
         "(the file was partly overwritten)"},
        {{"--join", "p.000", "--force"},
         "p",
         files::TemporaryState::Copying,
         "(the file was partly overwritten)"},
        {{"--join", "p.000", "joined"},
         "joined",
         files::TemporaryState::Complete,
         "after it had written the complete new version of "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string complete = plant(c.name, c.state);
        const auto before = snapshot();
        ran = batch(c.args);
        EXPECT_EQ(ran.status, 1);
        EXPECT_NE(ran.said.find(c.says), std::string::npos) << ran.said;
        EXPECT_NE(ran.said.find("; that version is kept in " + complete +
                                ". Nothing was written. Opening the file in the editor offers "
                                "to restore it."),
                  std::string::npos)
            << ran.said;
        EXPECT_EQ(snapshot(), before);
        fs::remove(complete);
    }
}

// Verification must go on after a part it cannot use: both are named in the order of the list, and
// both count as not matching, which gives 2 of 3.
TEST_F(BatchTest, VerifyNamesEveryPartThatIsMissingOrNoFile) {
    ASSERT_EQ(batch({"--split", "data.bin", "1M", "p.000"}).status, 0);
    fs::remove(tmp.file("p.001"));
    fs::remove(tmp.file("p.002"));
    ASSERT_EQ(mkfifo(tmp.file("p.002").c_str(), 0600), 0);  // reading it would wait forever
    const Ran ran = batch({"--verify", "p.000.sha256"});
    EXPECT_EQ(ran.status, 1);
    EXPECT_EQ(ran.said, "A file the list names does not exist:\n" + tmp.file("p.001") +
                            "\nA file the list names is not a file (it may be a folder):\n" +
                            tmp.file("p.002") + "\n2 of 3 parts did not match the checksum list " +
                            tmp.file("p.000.sha256") + ".\n");
}

/// Runs args in a child that is held at the first yield whose label is label until
/// it gets signal; returns the child's exit status and what it printed.
Ran interrupted(BatchTest& t, const Strings& args, const std::string& label, int signal) {
    // The child writes one byte here when it reaches the label. Without that the parent could send
    // the signal too early, before the command is at the step under test.
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    // The child inherits a copy of unflushed stdio buffers and could write their text a second
    // time.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        bool held = false;
        const Ran ran = t.batch(args, [&](Progform& pf) {
            // held limits the hook to one stop; later yields under the same label pass straight
            // through.
            if (held || pf.Lab.caption() != label) return;
            held = true;
            (void)!write(ready[1], "x", 1);
            // The wait ends once the console has noted the signal. At 20000 sleeps of one
            // millisecond it also ends after some 20 seconds, so a lost signal fails the test
            // instead of hanging it.
            for (int i = 0; i < 20000 && !ConsoleUi::cancelRequested(); ++i) usleep(1000);
        });
        // The child's memory ends with it, so its output returns to the parent through a file. The
        // file is created only after the command has ended and must be closed before _exit, which
        // flushes nothing.
        std::FILE* out = std::fopen(t.tmp.file("said.txt").c_str(), "w");
        std::fputs(ran.said.c_str(), out);
        std::fclose(out);
        // Returning or calling exit would run the test runner's remaining code a second time, in
        // the child.
        _exit(ran.status);
    }
    // With the parent's write end closed, a child that dies early closes the pipe: read then gives
    // 0 and the check fails at once instead of waiting out the 30 seconds.
    close(ready[1]);
    pollfd wait{ready[0], POLLIN, 0};
    char c = 0;
    EXPECT_EQ(poll(&wait, 1, 30000), 1);
    EXPECT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    Ran ran;
    // A child killed by the signal instead of handling it shows up as -1.
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ran.said = readFile(t.tmp.file("said.txt"));
    // Removed so that the folder listings of the callers hold only the command's own files.
    fs::remove(t.tmp.file("said.txt"));
    return ran;
}

TEST_F(BatchTest, InterruptedCommandsLeaveNoPartialFile) {
    // Parts of one block and a quarter: the second is cut short after its first block.
    const Ran split = interrupted(*this, {"--split", "data.bin", "1280K", "p.000"},
                                  "Creating file p.001", SIGINT);
    EXPECT_EQ(split.status, 1);
    EXPECT_EQ(split.said, "Split aborted\n");
    // The part complete before the signal stays; no list, no temporary file.
    EXPECT_EQ(namesIn(tmp.dir()), (Strings{"data.bin", "p.000"}));
    EXPECT_TRUE(readFile(tmp.file("p.000")) == bytes.substr(0, 1280 * 1024));

    ASSERT_EQ(batch({"--split", "data.bin", "1M", "p.000", "--force"}).status, 0);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        const Ran join =
            interrupted(*this, {"--join", "p.000", "out.bin"}, "Joining file p.001 to out.bin", signal);
        EXPECT_EQ(join.status, 1);
        EXPECT_EQ(join.said, "Join aborted\n");
        EXPECT_EQ(namesIn(tmp.dir()),
                  (Strings{"data.bin", "p.000", "p.000.sha256", "p.001", "p.002"}));
    }
}

TEST(BatchCommandLine, VerbsOperandsAndForce) {
    struct Case {
        Strings args;
        std::string verb;
        Strings operands;
        bool force;
    };
    for (const Case& c : std::vector<Case>{
             {{"--split", "a b.bin", "1M"}, "--split", {"a b.bin", "1M"}, false},
             {{"--force", "--split", "a", "1", "x.000"}, "--split", {"a", "1", "x.000"}, true},
             {{"--join", "a.000", "--force"}, "--join", {"a.000"}, true},
             {{"--verify", "--split"}, "--verify", {"--split"}, false},
         }) {
        const std::optional<BatchCommand> got = BatchCommandOf(c.args);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->usageError, "");
        EXPECT_EQ(got->verb, c.verb);
        EXPECT_EQ(got->operands, c.operands);
        EXPECT_EQ(got->force, c.force);
    }
    for (const Strings& path : std::vector<Strings>{
             {}, {"file.bin"}, {"-s"}, {"--"}, {"--", "--frobnicate"}, {"--", "--split", "a", "1"}})
        EXPECT_FALSE(BatchCommandOf(path));
}

TEST(BatchCommandLine, AnUnknownOptionOrAnAnswerWithMoreIsAUsageError) {
    const std::pair<Strings, std::string> cases[] = {
        {{"--frobnicate"}, "vantrope: unknown option '--frobnicate'; "},
        {{"--splat", "x"}, "vantrope: unknown option '--splat'; "},
        {{"--force", "--frob"}, "vantrope: unknown option '--frob'; "},
        {{"---"}, "vantrope: unknown option '---'; "},
        {{"--help", "x"}, "vantrope: --help goes alone."},
        {{"--version", "--help"}, "vantrope: --version goes alone."},
    };
    for (const auto& [args, error] : cases) {
        SCOPED_TRACE(args.front());
        const std::optional<BatchCommand> got = BatchCommandOf(args);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->usageError.rfind(error, 0), 0u) << got->usageError;
        EXPECT_EQ(got->verb, "");
    }
}

TEST_F(BatchTest, AnUnknownOptionIsRefusedEvenWhenAFileHasItsName) {
    writeFile(tmp.file("--frobnicate"), "a file");
    const Ran ran = batch({"--frobnicate"});
    EXPECT_EQ(ran.status, kBatchUsage);
    EXPECT_EQ(ran.said,
              "vantrope: unknown option '--frobnicate'; to open a file of that name, give -- "
              "before it (vantrope -- --frobnicate).\n" +
                  UsageText() + "Try 'vantrope --help'.\n");
}

// The arguments joined by blanks name an existing file, and that file takes precedence over the
// verb. With 2M the joined name matches no file, so the verb stands.
TEST_F(BatchTest, AFileNamedLikeTheCommandIsOpened) {
    writeFile(tmp.file("--split data.bin 1M"), "a file");
    EXPECT_FALSE(BatchCommandOf({"--split", "data.bin", "1M"}));
    EXPECT_TRUE(BatchCommandOf({"--split", "data.bin", "2M"}));
}

// A letter alone counts in powers of 1024 and a letter with B in powers of 1000: 3K is 3072, 5MB
// is 5000000. Leading zeros do not change the value.
TEST(BatchSizes, PartSizesReadAsSplitReadsThem) {
    const std::int64_t k = 1024;
    for (const auto& [text, size] : std::vector<std::pair<std::string, std::int64_t>>{
             {"1", 1}, {"007", 7}, {"3K", 3 * k}, {"2M", 2 * k * k}, {"1G", k * k * k},
             {"2T", 2 * k * k * k * k}, {"1KB", 1000}, {"5MB", 5000000}, {"1GB", 1000000000},
             {"1TB", 1000000000000}, {"9223372036854775807", INT64_MAX}}) {
        EXPECT_EQ(ParsePartSize(text), size) << text;
    }
    // Signs, blanks, fractions, lower-case units and zero are refused. The last two entries sit
    // just past the 64-bit limit: 8388608T is 2^23 * 2^40 = 2^63, one more than INT64_MAX.
    for (const std::string bad : {"", "0", "0K", "-1", "+1", " 1", "1 ", "K", "1k", "1KiB", "1B",
                                  "1.5M", "0x10", "1MM", "9223372036854775808", "8388608T"}) {
        EXPECT_FALSE(ParsePartSize(bad)) << bad;
    }
}

TEST(BatchSizes, TheDefaultDestinationIsTheFirstPartWithoutItsNumber) {
    for (const auto& [part, destination] : std::vector<std::pair<std::string, std::string>>{
             {"movie.avi.000", "movie.avi"}, {"disk1.iso.000", "disk1.iso"}, {"abab.000", "abab"},
             {"x.0017", "x"}, {"part017", "part"}, {"abab017.bab", ""}, {"x 001 y", ""},
             {"none", ""}, {"last99", ""}}) {
        EXPECT_EQ(DefaultJoinDestination(part), destination) << part;
    }
}

}  // namespace
}  // namespace vt::test
