// The command-line verbs against the windows: the same parts, list and joined file,
// the exit statuses and messages of what they refuse, --force, and SIGINT or SIGTERM
// in the middle of a split and of a join.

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
        if (hook && watched()) hook(*watched());
        ConsoleUi::DoEvents();
    }
};

struct Ran {
    int status = -1;
    std::string said;
};

struct BatchTest : SplitJoinFixture {
    const std::string bytes = seededBytes(5 * kMiB / 2, 31);

    BatchTest() { writeFile(tmp.file("data.bin"), bytes); }

    /// The verb of args, run to its end; its status and what it printed.
    Ran batch(const Strings& args, const std::function<void(Progform&)>& hook = nullptr) {
        const std::optional<BatchCommand> command = BatchCommandOf(args);
        EXPECT_TRUE(command);
        if (!command) return {};
        std::FILE* out = std::tmpfile();
        Ran ran;
        {
            HookedConsole console(out, false);
            console.hook = hook;
            ran.status = RunBatch(*command, console);
        }
        std::rewind(out);
        char block[4096];
        for (std::size_t n; (n = std::fread(block, 1, sizeof block, out)) > 0;)
            ran.said.append(block, n);
        std::fclose(out);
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

TEST_F(BatchTest, TheVerbsGiveWhatTheWindowsGive) {
    fs::create_directories(tmp.file("win"));
    fs::create_directories(tmp.file("cli"));
    open(bytes);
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
    recordJoin("m.000", "m");
    confirm();
    EXPECT_TRUE(readFile(tmp.file("win/m")) == readFile(tmp.file("cli/m")));

    // The default part name is the file's with ".000" (over the parts there: --force);
    // a join names its destination.
    const Ran plain = batch({"--split", "cli/m", "1000KB", "--force"});
    EXPECT_EQ(plain.status, 0) << plain.said;
    EXPECT_TRUE(readFile(tmp.file("cli/m.000")) == bytes.substr(0, 1000000));
    EXPECT_EQ(batch({"--join", "cli/m.000", "again.bin"}).status, 0);
    EXPECT_TRUE(readFile(tmp.file("again.bin")) == bytes);

    // A damaged part: --verify and --join name it, and nothing is joined.
    std::string damaged = readFile(tmp.file("cli/m.001"));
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
    EXPECT_EQ(namesIn(tmp.dir()), (Strings{"again.bin", "cli", "data.bin", "win"}));
}

TEST_F(BatchTest, RefusedCommandsSayWhyAndWriteNothing) {
    writeFile(tmp.file("single"), "no number in this name");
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
        {{"--join", "single"}, 2, "vantrope: the name single has no part number to take off"},
        {{"--join", "data.bin", "out.bin"}, 1, "Not enough free disk space", 1000},
        {{"--verify", "none.sha256"}, 1, "Cannot open file"},
        {{"--verify", "data.bin"}, 1,
         "The checksum list " + tmp.file("data.bin") + " is not a list of SHA-256 checksums"},
        {{"--split", "data.bin"}, 2, "vantrope: --split takes FILE SIZE [FIRSTPART].\nTry"},
        {{"--join"}, 2, "vantrope: --join takes FIRSTPART [DESTINATION]."},
        {{"--verify", "a", "b"}, 2, "vantrope: --verify takes LIST."},
        {{"--force"}, 2, "vantrope: --force goes with --split or --join."},
        {{"--force", "data.bin"}, 2, "vantrope: data.bin is not a command"},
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
    EXPECT_EQ(namesIn(tmp.dir()), (Strings{"data.bin", "p.000", "single"}));
}

TEST_F(BatchTest, NothingIsReplacedWithoutForce) {
    ASSERT_EQ(batch({"--split", "data.bin", "1M", "p.000"}).status, 0);
    const std::string exists = " exists already; nothing was written. Give --force to replace it.\n";
    writeFile(tmp.file("p.002"), "changed");
    // Any part that is there, or only the list, stops the split.
    for (const std::string gone : {"", "p.000", "p.001"}) {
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
    EXPECT_EQ(namesIn(tmp.dir()), (Strings{"data.bin", "p.000.sha256"}));
    EXPECT_EQ(batch({"--split", "--force", "data.bin", "1M", "p.000"}).status, 0);

    writeFile(tmp.file("p"), "old");
    const Ran join = batch({"--join", "p.000"});
    EXPECT_EQ(join.status, 1);
    EXPECT_EQ(join.said, "The file " + tmp.file("p") + exists);
    EXPECT_EQ(readFile(tmp.file("p")), "old");
    EXPECT_EQ(batch({"--join", "p.000", "--force"}).status, 0);
    EXPECT_TRUE(readFile(tmp.file("p")) == bytes);
}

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
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        bool held = false;
        const Ran ran = t.batch(args, [&](Progform& pf) {
            if (held || pf.Lab.caption() != label) return;
            held = true;
            (void)!write(ready[1], "x", 1);
            for (int i = 0; i < 20000 && !ConsoleUi::cancelRequested(); ++i) usleep(1000);
        });
        std::FILE* out = std::fopen(t.tmp.file("said.txt").c_str(), "w");
        std::fputs(ran.said.c_str(), out);
        std::fclose(out);
        _exit(ran.status);
    }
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
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ran.said = readFile(t.tmp.file("said.txt"));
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
    for (const int signal : {SIGINT, SIGTERM}) {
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

TEST_F(BatchTest, AFileNamedLikeTheCommandIsOpened) {
    writeFile(tmp.file("--split data.bin 1M"), "a file");
    EXPECT_FALSE(BatchCommandOf({"--split", "data.bin", "1M"}));
    EXPECT_TRUE(BatchCommandOf({"--split", "data.bin", "2M"}));
}

TEST(BatchSizes, PartSizesReadAsSplitReadsThem) {
    const std::int64_t k = 1024;
    for (const auto& [text, size] : std::vector<std::pair<std::string, std::int64_t>>{
             {"1", 1}, {"007", 7}, {"3K", 3 * k}, {"2M", 2 * k * k}, {"1G", k * k * k},
             {"2T", 2 * k * k * k * k}, {"1KB", 1000}, {"5MB", 5000000}, {"1GB", 1000000000},
             {"1TB", 1000000000000}, {"9223372036854775807", INT64_MAX}}) {
        EXPECT_EQ(ParsePartSize(text), size) << text;
    }
    for (const std::string bad : {"", "0", "0K", "-1", "+1", " 1", "1 ", "K", "1k", "1KiB", "1B",
                                  "1.5M", "0x10", "1MM", "9223372036854775808", "8388608T"}) {
        EXPECT_FALSE(ParsePartSize(bad)) << bad;
    }
}

TEST(BatchSizes, TheDefaultDestinationIsTheFirstPartWithoutItsNumber) {
    for (const auto& [part, destination] : std::vector<std::pair<std::string, std::string>>{
             {"movie.avi.000", "movie.avi"}, {"abab017.bab", "abab.bab"}, {"abab.000", "abab"},
             {"x 001 y", "x  y"}, {"none", ""}, {"last9", ""}}) {
        EXPECT_EQ(DefaultJoinDestination(part), destination) << part;
    }
}

}  // namespace
}  // namespace vt::test
