#pragma once
// The command line before any window: the requests a user types in a terminal
// (--help, --version) are answered here; anything else is the file to open. The
// arguments are taken as the system passed them, bytes and all; the path's folders
// are resolved on disk. The options are one table: the verbs' parser, --help and the
// refusal of an unknown option all read it, so an option is added in one place.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

/// What an option of the command line does.
enum class OptionRole {
    Answer,        ///< printed and done, before any window (--help, --version)
    Verb,          ///< a command run without a window on its operands
    Modifier,      ///< changes the verbs that accept it (--force)
    EndOfOptions,  ///< "--": what follows is the file to open, whatever its name
};

/// An option as the user types it, what follows it, and what --help says of it.
struct CommandLineOption {
    std::string_view name;
    OptionRole role;
    /// The operands as --help shows them ("FILE SIZE [FIRSTPART]"); "" for none.
    std::string_view operands;
    /// The operand counts a verb accepts, bit n for n operands.
    unsigned operandCounts = 0;
    /// True when --force may go with the verb.
    bool forcible = false;
    /// What --help says of it, its lines separated by '\n'.
    std::string_view help;

    /// True when the verb takes n operands.
    bool takes(std::size_t n) const { return n < 32 && (operandCounts >> n & 1u) != 0; }
};

/// Every option, in the order --help lists them.
std::span<const CommandLineOption> CommandLineOptions();

/// The option written exactly as name; null when there is none of that name.
const CommandLineOption* FindCommandLineOption(std::string_view name);

/// The names of the options of role (the verbs that take --force only, when
/// forcibleOnly) as a sentence lists them: "--split, --join or --verify" with
/// lastJoin "or".
std::string OptionNames(OptionRole role, std::string_view lastJoin, bool forcibleOnly = false);

/// The usage lines --help opens with and an unknown option is refused with.
std::string UsageText();

/// What --help prints.
std::string HelpText();

/// The refusal of an argument that begins with "--" and is no option: it names the
/// argument, says how to open a file of that name, and gives the usage lines.
std::string UnknownOptionText(const std::string& arg);

/// True when arg is written as an option ("--" and more) but none of the table's.
bool IsUnknownOption(const std::string& arg);

/// The arguments after the program's name, joined by single spaces: the command tail
/// that start-up takes as one path.
std::string CommandTailOf(int argc, const char* const* argv);

/// What --version prints: the name, the version and the license.
std::string VersionText();

/// The text to print and exit on when the whole tail is exactly "--help" or
/// "--version" and no file of that name is in the working folder; nothing otherwise
/// (the tail is then a file to open, even one named like an option).
std::optional<std::string> CommandLineReply(const std::string& tail);

/// The path the arguments after the program's name give, after a leading "--": none
/// gives "", one is the path as it stands, several are one path with spaces that the
/// shell split, read as a command tail (one pair of enclosing quotes removed).
std::string CommandPathOf(const std::vector<std::string>& args);

/// The file path names: made whole against startFolder (the working folder at
/// start-up, ending with the separator) when relative, its folders as the file
/// system resolves them (links followed, so ".." leaves the folder a link leads to)
/// and its names as stored on disk. "" when nothing exists there.
std::string CommandLineFile(const std::string& path, const std::string& startFolder);

}  // namespace vt
