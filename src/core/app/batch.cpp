// The verbs step by step:
// 1. --split opens FILE in a headless program, checks the split (the window's
//    refusals), refuses existing parts or list without --force, deletes the parts of
//    an earlier split with it, then runs the executor's split.
// 2. --join checks the join of the parts the first part's checksum list names, or
//    without a list of the first part and the parts numbered after it by the
//    trailing field (the window's refusals and the checksum list), refuses an
//    existing destination without --force, then runs the executor's join.
// 3. --verify hashes every file its list names.
// 4. --checksum opens FILE (a device too) as the editor does, checks the range
//    against its length, and prints the five values of the Checksums window.
// The executor names the parts by the command line's rule (a trailing field) for
// a program run by a verb, by the windows' rule otherwise.

#include "app/batch.h"

#include <cctype>
#include <limits>

#include "app/app.h"
#include "app/command_line.h"
#include "app/console_ui.h"
#include "files/file_error.h"
#include "files/file_identity.h"
#include "files/file_system.h"
#include "splitjoin/checksum_list.h"
#include "splitjoin/executor.h"
#include "splitjoin/part_naming.h"
#include "splitjoin/plans.h"
#include "splitjoin/verify.h"
#include "transfer/digests.h"
#include "transfer/range_checksums.h"
#include "transfer/leftover_offer.h"

namespace vt {

namespace {

/// The verb called arg; null when arg is no verb.
const CommandLineOption* verbOf(const std::string& arg) {
    const CommandLineOption* o = FindCommandLineOption(arg);
    return o != nullptr && o->role == OptionRole::Verb ? o : nullptr;
}

bool isModifier(const std::string& arg) {
    const CommandLineOption* o = FindCommandLineOption(arg);
    return o != nullptr && o->role == OptionRole::Modifier;
}

BatchCommand usage(std::string error) {
    BatchCommand c;
    c.usageError = std::move(error);
    return c;
}

/// The first existing file among the names a split would replace, "" when none.
std::string firstExisting(const splitjoin::SplitPlan& plan) {
    // Parts of an earlier split are reported first, so their presence alone refuses a split
    // without --force, even if none of the new names exists. The checksum list is looked at last.
    if (!plan.earlier.empty()) return plan.earlier.front();
    for (std::int64_t k = 0; k < plan.count; ++k)
        if (files::IdentityOf(plan.names.name(k))) return plan.names.name(k);
    const std::string list = splitjoin::ChecksumListPath(plan.names.name(0));
    return files::IdentityOf(list) ? list : std::string();
}

/// The names a split writes: its parts and their checksum list.
std::vector<std::string> writtenNames(const splitjoin::SplitPlan& plan) {
    std::vector<std::string> names;
    for (std::int64_t k = 0; k < plan.count; ++k) names.push_back(plan.names.name(k));
    if (plan.count > 0) names.push_back(splitjoin::ChecksumListPath(plan.names.name(0)));
    return names;
}

int refuseToReplace(ConsoleUi& ui, const std::string& existing) {
    ui.MsgBox("The file " + existing +
              " exists already; nothing was written. Give --force to replace it.");
    return kBatchFailed;
}

int split(App& app, ConsoleUi& ui, const BatchCommand& c, const std::string& cwd) {
    const std::optional<std::int64_t> size = ParsePartSize(c.operands[1]);
    if (!size) {
        ui.MsgBox("vantrope: invalid part size '" + c.operands[1] +
                  "': give a whole number of bytes from 1 up, optionally followed by K, M, G, T "
                  "(powers of 1024) or KB, MB, GB, TB (powers of 1000).");
        return kBatchUsage;
    }
    const std::string file = files::WholePath(c.operands[0], cwd);
    // What an interrupted run left is seen before anything is read or written.
    if (transfer::LeftoversStopCommand(app, {file})) return kBatchFailed;
    if (!app.f.TryOpenFile(file)) return kBatchFailed;
    if (*size > app.st.FileLength && app.st.FileLength > 0) {
        ui.MsgBox("vantrope: the part size " + std::to_string(*size) + " is larger than the file " +
                  file + " (" + std::to_string(app.st.FileLength) +
                  " bytes): choose a size up to the file's length.");
        return kBatchUsage;
    }
    // A device's folder (/dev) is no place for parts: they go to the working folder.
    std::string base = c.operands.size() > 2 ? files::WholePath(c.operands[2], cwd)
                       : app.st.OpenIdentity.isDevice
                           ? files::WholePath(files::NameOfPath(file) + ".000", cwd)
                           : file + ".000";
    // A folder takes the parts under the file's own name, as split(1) users expect.
    if (files::IsDirectory(base)) {
        if (!files::IsPathSeparator(base.back())) base += files::PathSeparator();
        base += files::NameOfPath(file) + ".000";
    }
    app.divide.CHsize = *size;
    const splitjoin::SplitCheck check = splitjoin::CheckSplit(app, base, *size);
    if (!check.refusal.empty()) {
        ui.MsgBox(check.refusal);
        return kBatchFailed;
    }
    if (transfer::LeftoversStopCommand(app, writtenNames(check.plan))) return kBatchFailed;
    if (const std::string existing = firstExisting(check.plan); !existing.empty() && !c.force)
        return refuseToReplace(ui, existing);
    app.divide.BSfile = base;
    app.fsel.SplitSource = app.st.OpenIdentity;
    app.fsel.ConfirmedParts = check.plan.existing;
    if (!check.plan.earlier.empty() && !splitjoin::RunDelSplit(app)) return kBatchFailed;
    return splitjoin::RunSplit(app) ? kBatchDone : kBatchFailed;
}

int join(App& app, ConsoleUi& ui, const BatchCommand& c, const std::string& cwd) {
    const std::string first = files::WholePath(c.operands[0], cwd);
    const std::string name = files::NameOfPath(first);
    const std::string folder = first.substr(0, first.size() - name.size());
    // Without a checksum list the parts are found by the number that ends the name.
    const bool listed = files::IdentityOf(splitjoin::ChecksumListPath(first)).has_value();
    if (!listed &&
        splitjoin::TrailingNumberField(name, false).fault == splitjoin::NamingFault::NoDigit) {
        ui.MsgBox("vantrope: the name " + name +
                  " does not end in a part number of three or more digits (such as .000), and "
                  "no checksum list " + name +
                  ".sha256 is beside it; give the first part of a split.");
        return kBatchUsage;
    }
    std::string destination;
    if (c.operands.size() > 1) {
        destination = files::WholePath(c.operands[1], cwd);
    } else if (const std::string proposed = DefaultJoinDestination(name); !proposed.empty()) {
        destination = folder + proposed;
    } else {
        ui.MsgBox("vantrope: the name " + name +
                  " has no part number to take off; give the joined file's name after it.");
        return kBatchUsage;
    }
    const std::string list = "\"" + name + "\"";
    const splitjoin::JoinCheck check = splitjoin::CheckJoin(app, folder, list, destination);
    if (!check.refusal.empty()) {
        ui.MsgBox(check.refusal);
        return kBatchFailed;
    }
    if (transfer::LeftoversStopCommand(app, {destination})) return kBatchFailed;
    if (files::IdentityOf(destination) && !c.force) return refuseToReplace(ui, destination);
    app.divide.BSfile = list;
    app.divide.DSfile = destination;
    app.fjoin.JoinFolder = folder;
    return splitjoin::RunJoin(app) ? kBatchDone : kBatchFailed;
}

}  // namespace

std::optional<BatchCommand> BatchCommandOf(const std::vector<std::string>& args) {
    if (args.empty() || !args.front().starts_with("--") || args.front() == "--")
        return std::nullopt;
    // A misspelt option is far likelier than a file named like one; such a file opens
    // after "--".
    if (IsUnknownOption(args.front())) return usage(UnknownOptionText(args.front()));
    // A file called like the whole command is what the user meant to open.
    std::vector<const char*> argv{"vantrope"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    if (files::FileLengthOf(CommandTailOf(static_cast<int>(argv.size()), argv.data())) >= 0)
        return std::nullopt;
    if (FindCommandLineOption(args.front())->role == OptionRole::Answer) {
        // Alone, --help and --version were answered before.
        return usage("vantrope: " + args.front() + " goes alone.");
    }

    BatchCommand c;
    const CommandLineOption* verb = nullptr;
    for (const std::string& a : args) {
        if (isModifier(a)) {
            c.force = true;
        } else if (verb == nullptr && verbOf(a) != nullptr) {
            verb = verbOf(a);
            c.verb = a;
        } else if (verb == nullptr && IsUnknownOption(a)) {
            return usage(UnknownOptionText(a));
        } else if (verb == nullptr) {
            return usage("vantrope: " + a + " is not a command; give " +
                         OptionNames(OptionRole::Verb, "or") + ".");
        } else {
            c.operands.push_back(a);
        }
    }
    if (verb == nullptr)
        return usage("vantrope: --force goes with " + OptionNames(OptionRole::Verb, "or", true) +
                     ".");
    if (!verb->takes(c.operands.size()))
        return usage("vantrope: " + c.verb + " takes " + std::string(verb->operands) + ".");
    return c;
}

std::optional<std::int64_t> ParsePartSize(const std::string& text) {
    std::size_t i = 0;
    std::int64_t value = 0;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        const int digit = text[i++] - '0';
        // Tests before multiplying, so value never overflows. After 922337203685477580 a digit 7
        // is accepted and gives exactly 2^63 - 1, while a digit 8 lowers the limit to
        // 922337203685477579 and is refused.
        if (value > (kMax - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    // Refuses text that does not start with a digit, such as "K" or "-5", and a plain zero, with
    // or without a suffix.
    if (i == 0 || value < 1) return std::nullopt;
    const std::string suffix = text.substr(i);
    static const std::string kLetters = "KMGT";
    std::int64_t unit = 1;
    if (!suffix.empty()) {
        const std::size_t power = kLetters.find(suffix[0]);
        if (power == std::string::npos || suffix.size() > 2 ||
            (suffix.size() == 2 && suffix[1] != 'B'))
            return std::nullopt;
        const std::int64_t base = suffix.size() == 2 ? 1000 : 1024;
        // The letter's position in kLetters sets how often the base is multiplied in. For "10MB"
        // power is 1 and base 1000, so two rounds give 1000000 and the result is 10000000; "2K"
        // takes one round of 1024 and gives 2048.
        for (std::size_t p = 0; p <= power; ++p) unit *= base;
    }
    // Dividing the limit avoids an overflowing product: with T the limit is 8388607, so "8388607T"
    // passes and "8388608T", which would be 2^63, is refused.
    if (value > kMax / unit) return std::nullopt;
    return value * unit;
}

std::string DefaultJoinDestination(const std::string& firstPart) {
    const splitjoin::Naming naming = splitjoin::TrailingNumberField(firstPart, false);
    if (naming.fault != splitjoin::NamingFault::None) return {};
    std::string prefix = naming.names.prefix;
    if (naming.names.suffix.empty() && !prefix.empty() && prefix.back() == '.') prefix.pop_back();
    return prefix + naming.names.suffix;
}

std::optional<std::int64_t> ParseByteCount(const std::string& text) {
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const int base = hex ? 16 : 10;
    const std::size_t first = hex ? 2 : 0;
    if (text.size() == first) return std::nullopt;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (std::size_t i = first; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        int digit;
        if (std::isdigit(c))
            digit = c - '0';
        else if (hex && std::isxdigit(c))
            digit = std::tolower(c) - 'a' + 10;
        else
            return std::nullopt;
        if (value > (kMax - digit) / base) return std::nullopt;
        value = value * base + digit;
    }
    return value;
}

namespace {

int checksum(App& app, ConsoleUi& ui, const BatchCommand& c, const std::string& cwd,
             std::FILE* results) {
    std::optional<std::int64_t> start = 0, length;
    if (c.operands.size() == 3) {
        start = ParseByteCount(c.operands[1]);
        length = ParseByteCount(c.operands[2]);
        for (std::size_t i = 1; i <= 2; ++i) {
            if (ParseByteCount(c.operands[i])) continue;
            ui.MsgBox("vantrope: invalid " + std::string(i == 1 ? "start" : "length") + " '" +
                      c.operands[i] +
                      "': give a whole number of bytes in decimal, or in hexadecimal after 0x.");
            return kBatchUsage;
        }
    }
    const std::string file = files::WholePath(c.operands[0], cwd);
    if (!app.f.TryOpenFile(file)) return kBatchFailed;
    const std::int64_t size = app.st.FileLength;
    if (!length) length = size;
    if (*start > size || *length > size - *start) {
        ui.MsgBox("vantrope: the range of " + std::to_string(*length) + " bytes from " +
                  std::to_string(*start) + " passes the end of " + file + " (" +
                  std::to_string(size) + " bytes).");
        return kBatchUsage;
    }
    std::optional<std::vector<std::string>> values;
    try {
        values = transfer::RangeChecksums(app.st.FileName, *start, *length, app.progform, ui);
    } catch (const files::FileError& e) {
        ui.MsgBox(e.what());
        return kBatchFailed;
    }
    if (!values) {
        ui.MsgBox("Checksums aborted");
        return kBatchFailed;
    }
    std::string text;
    for (std::size_t i = 0; i < values->size(); ++i)
        text += std::string(transfer::DigestName(transfer::kAllDigests[i])) + ": " + (*values)[i] +
                "\n";
    std::fputs(text.c_str(), results);
    return std::fflush(results) == 0 ? kBatchDone : kBatchFailed;
}

}  // namespace

int RunBatch(const BatchCommand& command, ConsoleUi& ui, std::FILE* results) {
    if (!command.usageError.empty()) {
        ui.MsgBox(command.usageError + "\r\nTry 'vantrope --help'.");
        return kBatchUsage;
    }
    std::string cwd;
    try {
        cwd = files::CurrentWorkingDir();
    } catch (const files::FileError& e) {
        ui.MsgBox(e.what());
        return kBatchFailed;
    }
    App app(ui);
    app.batch = true;
    app.st.CurrentDir = cwd;
    ui.watch(app.progform);
    if (command.verb == "--split") return split(app, ui, command, cwd);
    if (command.verb == "--join") return join(app, ui, command, cwd);
    if (command.verb == "--checksum") return checksum(app, ui, command, cwd, results);
    const std::string list = files::WholePath(command.operands[0], cwd);
    return splitjoin::RunVerify(app, list) ? kBatchDone : kBatchFailed;
}

}  // namespace vt
