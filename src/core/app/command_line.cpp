/*
 * Interprets the arguments from one constant table, kOptions: name lookup, name lists, usage lines
 * and help text all walk it, so a new row reaches them without other edits. The text functions
 * return strings and print nothing. Paths go another way: CommandPathOf makes the arguments one
 * path, and CommandLineFile resolves a path on disk. CommandLineReply looks at the disk too, where
 * an existing file wins over the option of that name.
 */
#include "app/command_line.h"

#include <algorithm>
#include <initializer_list>

#include "app/build_info.h"
#include "convert/convert.h"
#include "convert/paths.h"
#include "files/file_system.h"

namespace vt {

namespace {

// Packs the accepted counts into the mask that CommandLineOption::takes tests: {2, 3} gives 4 | 8
// = 12, so takes(3) is true and takes(1) false. A count as large as the bit width of unsigned
// would stop the constexpr table from compiling.
constexpr unsigned operands(std::initializer_list<unsigned> counts) {
    unsigned bits = 0;
    for (unsigned n : counts) bits |= 1u << n;
    return bits;
}

// Row order is the order of the help text and of the name lists. Empty operands keep a row out of
// the usage lines. A help text must not end in '\n', or HelpText would add a blank line after it.
// The table lasts as long as the program, so pointers to its rows stay valid.
constexpr CommandLineOption kOptions[] = {
    {"--split", OptionRole::Verb, "FILE SIZE [FIRSTPART]", operands({2, 3}), true,
     "split FILE into parts of SIZE bytes (K, M, G, T: powers of 1024;\n"
     "KB, MB, GB, TB: powers of 1000) named from FIRSTPART (by default\n"
     "FILE.000), and write their SHA-256 list FIRSTPART.sha256 beside\n"
     "them, which sha256sum -c checks"},
    {"--join", OptionRole::Verb, "FIRSTPART [DESTINATION]", operands({1, 2}), true,
     "join the parts FIRSTPART.sha256 names, or without that list\n"
     "FIRSTPART and the parts numbered after it by its trailing number,\n"
     "into DESTINATION (by default FIRSTPART without that number),\n"
     "checking every part against the list when it is there"},
    {"--verify", OptionRole::Verb, "LIST", operands({1}), false,
     "check the files a SHA-256 list names"},
    {"--checksum", OptionRole::Verb, "FILE [START LENGTH]", operands({1, 3}), false,
     "print the CRC-32, MD5, SHA-1, SHA-256 and SHA-512 of FILE (a\n"
     "block device too), or of LENGTH bytes of it from START (decimal,\n"
     "or hexadecimal after 0x), one 'NAME: value' a line"},
    {"--force", OptionRole::Modifier, "", 0, false,
     "let --split and --join replace files that exist"},
    {"--help", OptionRole::Answer, "", 0, false, "show this help and exit"},
    {"--version", OptionRole::Answer, "", 0, false, "show the version and exit"},
    {"--", OptionRole::EndOfOptions, "FILE", operands({1}), false,
     "take FILE as the file to open, even a name that begins with --"},
};

/// text with its words put on lines of at most width characters.
std::string wrapped(std::string_view text, std::size_t width) {
    std::string out, line;
    std::size_t at = 0;
    while (at < text.size()) {
        // At the last word find gives npos, which min turns into the end of the text; at then
        // steps past it and the loop stops.
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, end - at);
        // The 1 is the space before the word: at width 78 a line of 70 takes a word of 7 but not
        // one of 8. An empty line is never flushed, so a word longer than width stands uncut on
        // its own line.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += line + '\n';
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
        at = end + 1;
    }
    return line.empty() ? out : out + line + '\n';
}

// A run of spaces at which the shell split a name comes back as one space, so such a name survives
// only when quoted.
std::string joined(const std::vector<std::string>& args) {
    std::string tail;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) tail += ' ';
        tail += args[i];
    }
    return tail;
}

}  // namespace

std::string CommandTailOf(int argc, const char* const* argv) {
    return argc > 1 ? joined(std::vector<std::string>(argv + 1, argv + argc)) : std::string();
}

std::string VersionText() {
    return std::string("Vantrope ") + kVersion + "\nLicense " + kLicense +
           ": GNU General Public License, version 3 or any later version.\n"
           "This is free software: you may change and share it. There is NO WARRANTY,\n"
           "to the extent permitted by law.\n";
}

std::optional<std::string> CommandLineReply(const std::string& tail) {
    if (tail != "--help" && tail != "--version") return std::nullopt;
    // A file called like the option is what the user meant to open.
    if (files::FileLengthOf(tail) >= 0) return std::nullopt;
    return tail == "--version" ? VersionText() : HelpText();
}

std::span<const CommandLineOption> CommandLineOptions() { return kOptions; }

const CommandLineOption* FindCommandLineOption(std::string_view name) {
    for (const CommandLineOption& o : kOptions)
        if (o.name == name) return &o;
    return nullptr;
}

std::string OptionNames(OptionRole role, std::string_view lastJoin, bool forcibleOnly) {
    std::vector<std::string_view> names;
    for (const CommandLineOption& o : kOptions)
        if (o.role == role && (o.forcible || !forcibleOnly)) names.push_back(o.name);
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The names are collected first because the last separator depends on how many matched.
        // Verbs with forcibleOnly and "and" give "--split and --join"; a single name gets no
        // separator.
        if (i > 0 && i + 1 == names.size()) {
            text.append(" ").append(lastJoin).append(" ");
        } else if (i > 0) {
            text.append(", ");
        }
        text.append(names[i]);
    }
    return text;
}

std::string UsageText() {
    std::string text = "Usage: vantrope [FILE]\n";
    for (const CommandLineOption& o : kOptions) {
        if (o.operands.empty()) continue;
        text += "       vantrope " + std::string(o.name) + " " + std::string(o.operands);
        if (o.forcible) text += " [--force]";
        text += '\n';
    }
    return text;
}

std::string HelpText() {
    std::size_t column = 0;
    // Two spaces before the name and at least two after it: the longest, --checksum with 10
    // characters, makes the column 14.
    for (const CommandLineOption& o : kOptions) column = std::max(column, o.name.size() + 4);
    std::string options;
    for (const CommandLineOption& o : kOptions) {
        std::string_view help = o.help;
        std::string lead = "  " + std::string(o.name);
        for (;;) {
            const std::size_t end = std::min(help.find('\n'), help.size());
            lead.resize(column, ' ');
            options += lead + std::string(help.substr(0, end)) + '\n';
            // Has to come before remove_prefix, which may not go past the end of the view. After
            // it the cleared lead is padded again, so a continuation line starts with blanks up to
            // the column.
            if (end == help.size()) break;
            help.remove_prefix(end + 1);
            lead.clear();
        }
    }
    return UsageText() +
           "A hex editor for big binary files. Opens FILE, or shows the Open dialog.\n"
           "The whole command line is taken as one file name; quotes around it are\n"
           "optional. Settings are kept in vantrope.cfg in the working folder.\n"
           "\n" +
           options + "\n" +
           wrapped(OptionNames(OptionRole::Verb, "and") +
                       " need no display; they report on standard error (--checksum prints its "
                       "values on standard output) and exit with 0 when "
                       "done, 1 when they failed or a part did not match its checksum, 2 for "
                       "a wrong command line. Ctrl+C stops them and leaves no part or joined "
                       "file half written. A command line that is the whole name of a file in "
                       "the working folder opens that file instead; otherwise a first "
                       "argument that begins with -- and is none of these options is refused.",
                   78);
}

bool IsUnknownOption(const std::string& arg) {
    // The length test lets a bare "--" through; the match is exact, so "--Help" counts as unknown.
    return arg.size() > 2 && arg.starts_with("--") && FindCommandLineOption(arg) == nullptr;
}

std::string UnknownOptionText(const std::string& arg) {
    std::string usage = UsageText();
    usage.pop_back();  // the caller ends the message
    return "vantrope: unknown option '" + arg +
           "'; to open a file of that name, give -- before it (vantrope -- " + arg + ").\n" + usage;
}

std::string CommandPathOf(const std::vector<std::string>& args) {
    // Dropped before the arguments are counted, so that "-- my.bin" is one argument and takes the
    // path below that leaves it untouched.
    if (!args.empty() && args.front() == "--")
        return CommandPathOf(std::vector<std::string>(args.begin() + 1, args.end()));
    // A single argument keeps its quotes, since they belong to the name once the shell has done
    // its own unquoting. Only a joined tail goes through StripQuotes.
    if (args.size() == 1) return args.front();
    return convert::StripQuotes(joined(args));
}

std::string CommandLineFile(const std::string& path, const std::string& startFolder) {
    if (path.empty()) return {};
    const std::string whole = files::RealFolderPath(path, startFolder);
    if (whole.empty()) return {};
    // The path helpers take off one pair of quotes; the path has none left, so quoting
    // it keeps a name that itself begins or ends with a quote whole.
    const std::string quoted = "\"" + whole + "\"";
    return convert::FileExists(quoted) ? convert::LongPathOf(quoted) : std::string();
}

}  // namespace vt
