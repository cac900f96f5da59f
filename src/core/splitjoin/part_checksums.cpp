/*
 * Reads, matches and writes the SHA-256 list that stands beside the first part. MatchJoinToList
 * sends the list through ReadChecksumList and fills the plan's list path and digests only when
 * sources and entries pair off one to one. Its refusals come back as text, with the FileError of a
 * failed read turned into text too, while reading and writing on their own throw.
 */
#include "splitjoin/part_checksums.h"

#include <string_view>
#include <unordered_set>

#include "files/byte_stream.h"
#include "files/file_error.h"
#include "files/file_identity.h"
#include "files/file_replacement.h"
#include "files/file_system.h"

namespace vt::splitjoin {

namespace {

// Far above the longest list of 1000 parts with the longest names, escaped.
constexpr std::int64_t kLongestList = std::int64_t{4} << 20;

}  // namespace

ChecksumList ReadChecksumList(const std::string& path) {
    auto in = files::ByteStream::OpenTextFile(path);
    // One byte above the limit is asked for: a text of exactly kLongestList bytes passes, and a
    // longer one shows itself without being read whole.
    const std::string text = in->Read(kLongestList + 1);
    in->Close();
    if (static_cast<std::int64_t>(text.size()) > kLongestList) {
        throw files::FileError("The checksum list " + path +
                               " is too large to be a list of parts' checksums.");
    }
    return ParseChecksumList(text);
}

std::string BadListMessage(const std::string& path, int badLine) {
    return "The checksum list " + path + " is not a list of SHA-256 checksums: line " +
           std::to_string(badLine) + " is not a checksum line.";
}

std::string MatchJoinToList(JoinPlan& plan) {
    // Cleared ahead of every return, so a plan without a list, or a refused one, keeps no digests
    // of an earlier match.
    plan.checksumList.clear();
    plan.digests.clear();
    if (plan.sources.empty()) return {};
    const std::string list = ChecksumListPath(plan.sources.front());
    if (!files::IdentityOf(list)) return {};
    ChecksumList read;
    try {
        read = ReadChecksumList(list);
    } catch (const files::FileError& e) {
        return e.what();
    }
    if (read.badLine != 0) return BadListMessage(list, read.badLine);
    // The set holds views of the names inside read.entries, so the entries must stay unchanged
    // while it is in use.
    std::unordered_set<std::string_view> named;
    for (const ChecksumEntry& entry : read.entries) {
        if (named.insert(entry.name).second) continue;
        return "The checksum list " + list + " names the part " + entry.name +
               " twice, so it cannot be checked.";
    }
    std::vector<bool> used(read.entries.size(), false);
    std::vector<std::string> digests;
    // Each entry serves one source, so the same name given twice is refused at its second turn.
    // The digests follow the sources: for the sources a.001, a.000 the digest of a.001 comes
    // first, whatever the list's order.
    for (const std::string& source : plan.sources) {
        const std::string name = files::NameOfPath(source);
        std::size_t i = 0;
        while (i < read.entries.size() && (used[i] || read.entries[i].name != name)) ++i;
        if (i == read.entries.size()) {
            return "The part " + source + " is not in the checksum list " + list +
                   ", so it cannot be checked. Join the parts that the list names.";
        }
        used[i] = true;
        digests.push_back(read.entries[i].digest);
    }
    for (std::size_t i = 0; i < read.entries.size(); ++i) {
        if (used[i]) continue;
        return "The checksum list " + list + " names the part " + read.entries[i].name +
               ", which is not among the files to join (it may be missing).";
    }
    plan.checksumList = list;
    plan.digests = std::move(digests);
    return {};
}

std::string MismatchMessage(const std::string& source, const std::string& list) {
    return "The part " + source + " does not match its checksum in the list " + list +
           ": it was damaged or changed since the list was written.";
}

void WriteChecksumList(const std::string& path, const std::vector<std::string>& parts,
                       const std::vector<std::string>& digests) {
    std::string text;
    // Expects at least one digest per part, since digests[k] is read for each parts[k].
    for (std::size_t k = 0; k < parts.size(); ++k)
        text += ChecksumLine(digests[k], files::NameOfPath(parts[k]));
    // The list is the program's own file beside the parts: a link planted at its name
    // is never written through.
    files::FileReplacement out(path, static_cast<std::int64_t>(text.size()), std::nullopt,
                               {.followLinks = false});
    out.Out().Write(text);
    const files::FileReplacement::Result put = out.Commit(false);
    if (put.outcome != files::FileReplacement::Outcome::Replaced) {
        throw files::FileError("The checksum list " + path +
                               " could not be put in place; it is in " + put.path + " instead.");
    }
}

}  // namespace vt::splitjoin
