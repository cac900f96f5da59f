/*
 * Builds and reads checksum lists, one digest and file name per line. ChecksumLine escapes a name
 * so that its entry stays on a single line, and unescape reverses that. ParseChecksumList cuts the
 * text at line feeds, passes each non-empty line to parseLine and stops at the first one refused,
 * keeping the entries before it.
 */
#include "splitjoin/checksum_list.h"

#include <cctype>

namespace vt::splitjoin {

namespace {

constexpr std::size_t kDigits = 64;

bool isHex(char c) {
    // The cast matters: isxdigit is undefined for a negative char.
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

/// Undoes the escapes of an escaped name; false on an escape sha256sum never writes.
bool unescape(std::string_view in, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            out += in[i];
            continue;
        }
        if (++i == in.size()) return false;
        switch (in[i]) {
            case '\\': out += '\\'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            default: return false;
        }
    }
    return true;
}

bool parseLine(std::string_view line, ChecksumEntry& entry) {
    // Only a raw carriage return goes; one belonging to the name was written as an escape.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const bool escaped = !line.empty() && line.front() == '\\';
    if (escaped) line.remove_prefix(1);
    // The shortest line is 67 characters: 64 digits, two separators and one of the name. Testing
    // the size first keeps the indexing in range.
    if (line.size() < kDigits + 3 || line[kDigits] != ' ' ||
        (line[kDigits + 1] != ' ' && line[kDigits + 1] != '*'))
        return false;
    entry.digest.clear();
    for (std::size_t i = 0; i < kDigits; ++i) {
        if (!isHex(line[i])) return false;
        entry.digest += static_cast<char>(std::tolower(static_cast<unsigned char>(line[i])));
    }
    const std::string_view name = line.substr(kDigits + 2);
    if (!escaped) {
        entry.name.assign(name);
        return true;
    }
    return unescape(name, entry.name);
}

}  // namespace

std::string ChecksumListPath(const std::string& firstPart) {
    return firstPart + ".sha256";
}

std::string ChecksumLine(std::string_view digest, std::string_view name) {
    std::string escapedName;
    bool escaped = false;
    for (const char c : name) {
        switch (c) {
            case '\\': escapedName += "\\\\"; break;
            case '\n': escapedName += "\\n"; break;
            case '\r': escapedName += "\\r"; break;
            // This continues the for loop, so an ordinary character skips setting escaped.
            default: escapedName += c; continue;
        }
        escaped = true;
    }
    std::string line = escaped ? "\\" : "";
    line.append(digest).append("  ").append(escapedName).append("\n");
    return line;
}

ChecksumList ParseChecksumList(std::string_view text) {
    ChecksumList list;
    int number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // Without the npos test, end + 1 would wrap to 0 and the last line would be read forever.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // sha256sum -c passes over empty lines, such as the one an editor adds at the end.
        if (line.empty() || line == "\r") continue;
        ChecksumEntry entry;
        if (!parseLine(line, entry)) {
            list.badLine = number;
            return list;
        }
        list.entries.push_back(std::move(entry));
    }
    // Reached when the text was empty or held only blank lines.
    if (list.entries.empty()) list.badLine = 1;
    return list;
}

}  // namespace vt::splitjoin
