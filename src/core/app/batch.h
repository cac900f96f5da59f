#pragma once
// The command-line verbs: --split, --join and --verify run the same checks and the
// same executor as the windows, and --checksum the same read as the Checksums window,
// with the console in place of the windows. Where a
// window would ask before replacing a file, a verb replaces nothing unless --force
// was given.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace vt {

class ConsoleUi;

/// Exit statuses of a verb.
inline constexpr int kBatchDone = 0, kBatchFailed = 1, kBatchUsage = 2;

struct BatchCommand {
    /// "--split", "--join", "--verify" or "--checksum"; empty for a usage error.
    std::string verb;
    std::vector<std::string> operands;
    bool force = false;
    /// What is wrong with the command line; empty when it is a command.
    std::string usageError;
};

/// The verb the arguments after the program's name give, or none when they are a
/// file to open: a verb only when its first argument is one of the four or
/// --force, and no file of the whole command tail's name is in the working folder.
std::optional<BatchCommand> BatchCommandOf(const std::vector<std::string>& args);

/// A part size as GNU split -b reads one: a whole number of bytes of 1 or more,
/// with K, M, G, T (powers of 1024) or KB, MB, GB, TB (powers of 1000) after it;
/// none for anything else or a size past 2^63 - 1.
std::optional<std::int64_t> ParsePartSize(const std::string& text);

/// The name a join of parts whose first is firstPart (a file name) proposes: the
/// name without the run of three or more digits that ends it (and the dot before
/// it); "" when the name ends otherwise.
std::string DefaultJoinDestination(const std::string& firstPart);

/// An offset or a length as --checksum takes one: decimal digits, or hexadecimal
/// ones after "0x" or "0X"; none for anything else or a value past 2^63 - 1.
std::optional<std::int64_t> ParseByteCount(const std::string& text);

/// Runs command with ui for its messages and progress, printing what it computes
/// (--checksum's values) on results; returns its exit status.
int RunBatch(const BatchCommand& command, ConsoleUi& ui, std::FILE* results = stdout);

}  // namespace vt
