// The verbs step by step:
// 1. --split opens FILE in a headless program, checks the split (the window's
//    refusals), refuses existing parts or list without --force, deletes the parts of
//    an earlier split with it, then runs the executor's split.
// 2. --join checks the join of the first part and the parts after it (the window's
//    refusals and the checksum list), refuses an existing destination without
//    --force, then runs the executor's join.
// 3. --verify hashes every file its list names.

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
    if (!plan.earlier.empty()) return plan.earlier.front();
    for (std::int64_t k = 0; k < plan.count; ++k)
        if (files::IdentityOf(plan.names.name(k))) return plan.names.name(k);
    const std::string list = splitjoin::ChecksumListPath(plan.names.name(0));
    return files::IdentityOf(list) ? list : std::string();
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
    if (!app.f.TryOpenFile(file)) return kBatchFailed;
    if (*size > app.st.FileLength && app.st.FileLength > 0) {
        ui.MsgBox("vantrope: the part size " + std::to_string(*size) + " is larger than the file " +
                  file + " (" + std::to_string(app.st.FileLength) +
                  " bytes): choose a size up to the file's length.");
        return kBatchUsage;
    }
    const std::string base =
        c.operands.size() > 2 ? files::WholePath(c.operands[2], cwd) : file + ".000";
    app.divide.CHsize = *size;
    const splitjoin::SplitCheck check = splitjoin::CheckSplit(app, base, *size);
    if (!check.refusal.empty()) {
        ui.MsgBox(check.refusal);
        return kBatchFailed;
    }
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
        if (value > (kMax - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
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
        for (std::size_t p = 0; p <= power; ++p) unit *= base;
    }
    if (value > kMax / unit) return std::nullopt;
    return value * unit;
}

std::string DefaultJoinDestination(const std::string& firstPart) {
    const splitjoin::Naming naming = splitjoin::PartNumberField(firstPart, false);
    if (naming.fault != splitjoin::NamingFault::None) return {};
    std::string prefix = naming.names.prefix;
    if (naming.names.suffix.empty() && !prefix.empty() && prefix.back() == '.') prefix.pop_back();
    return prefix + naming.names.suffix;
}

int RunBatch(const BatchCommand& command, ConsoleUi& ui) {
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
    const std::string list = files::WholePath(command.operands[0], cwd);
    return splitjoin::RunVerify(app, list) ? kBatchDone : kBatchFailed;
}

}  // namespace vt
