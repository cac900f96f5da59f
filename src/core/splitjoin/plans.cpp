/*
 * Decides whether a split or a join can go ahead and builds the plan for it. CheckSplit and
 * CheckJoin try their conditions in turn and give back either a filled plan or the text of the
 * first refusal; the refusal helpers answer in the same way, with an empty text for no objection.
 * Later steps lean on earlier ones, such as a part size of at least 1 or a count within the number
 * field, so the order of the checks matters. The disk is asked anew on each call, so a plan
 * describes the files as they were at that moment.
 */
#include "splitjoin/plans.h"

#include <algorithm>
#include <optional>

#include "app/app.h"
#include "convert/convert.h"
#include "files/file_error.h"
#include "files/file_identity.h"
#include "files/file_replacement.h"
#include "files/file_system.h"
#include "files/os_io.h"
#include "splitjoin/checksum_list.h"
#include "splitjoin/join_list.h"
#include "splitjoin/part_checksums.h"

namespace vt::splitjoin {

namespace {

bool isRegularFile(const std::string& path) {
    // A path without an identity, such as a missing file, gives false just as a folder does; the
    // loops that follow numbered parts use this to find the end of the run.
    const std::optional<files::FileIdentity> id = files::IdentityOf(path);
    return id && id->isFile;
}

// Compares file identities and not path texts, so the open file is recognised under a differently
// written path as well. With no open file the stored identity is not looked at.
bool isOpenFile(const App& app, const std::optional<files::FileIdentity>& id) {
    return id && !app.st.FileName.empty() && files::SameFile(*id, app.st.OpenIdentity);
}

std::string namingRefusal(const std::string& base, NamingFault fault) {
    const std::string name = files::NameOfPath(base);
    switch (fault) {
        case NamingFault::NoName:
            return "Type the base name of the parts, for example Basename.000, or choose a file "
                   "in the list.";
        case NamingFault::FieldTooWide:
            return "The first part " + name + " ends in a part number of more than " +
                   std::to_string(kWidestField) +
                   " digits. Give a first part that ends in fewer digits.";
        case NamingFault::FieldCut:
            return "The base name " + name +
                   " has its first digit in the last-but-one place, which leaves no room for "
                   "the three-digit part number. Put the three digits of the first number in "
                   "the name, or no digit at all (then \".000\" is appended).";
        // CheckSplit calls this on a fault only and with the ".000" fallback on, so neither None
        // nor NoDigit gets here from it.
        default:
            return {};
    }
}

/// The refusal for a folder of parts that is not there, "" when it is a folder.
std::string folderRefusal(std::string folder) {
    while (folder.size() > 1 && files::IsPathSeparator(folder.back())) folder.pop_back();
    // The loop above leaves at least one character, so a root folder "/" is looked up as it is and
    // not as an empty path.
    files::os::PathInfo info;
    if (!files::os::InfoOf(folder, info).Ok())
        return "The folder " + folder + " does not exist, so the parts cannot be written there.";
    if (!info.isDir)
        return "The folder of the parts " + folder +
               " is not a folder (it may be a file), so the parts cannot be written there.";
    return {};
}

/// The refusal for part path when it cannot be a part: the open file, or not a file.
std::string partRefusal(const App& app, const std::string& path, const char* what) {
    // The open file is tested first, so its own message wins over the general ones. A name that
    // has no identity passes: the part would be a new file.
    const std::optional<files::FileIdentity> id = files::IdentityOf(path);
    if (isOpenFile(app, id)) {
        // A command-line verb has no open file to speak of, only the file it splits.
        return std::string("The part ") + path + " " + what +
               (app.batch ? " the file to split itself." : " the open file itself.") +
               " Choose another base name or folder for the parts.";
    }
    if (id && id->isDevice)
        return "The part " + path + " cannot be written: it is a device, which Vantrope opens read-only.";
    if (id && !id->isFile) {
        return "The part " + path +
               " cannot be written: a folder or another entry that is "
               "not a file has that name.";
    }
    return {};
}

/// The refusal for a part name that is a symbolic link: a split never writes or
/// deletes through one.
std::string linkRefusal(const std::string& path) {
    // Looks at the entry itself, not at what it points to. A name that cannot be looked up, as
    // when nothing is there yet, counts as no link.
    files::os::FileId entry;
    if (!files::os::IdentityOfEntry(path, entry).Ok() || !entry.isLink) return {};
    std::string to;
    files::os::LinkTarget(path, to);
    return "The part " + path + " is a symbolic link (to " + to +
           "). A split never writes through a link: remove it, or choose another base name or "
           "folder for the parts.";
}

/// The bytes the parts still need in their folder: each part's size less what an
/// existing file of that name, replaced by it, gives back. A part takes disk for the
/// data of its range of the source only: its holes stay holes.
std::int64_t spaceNeeded(const SplitPlan& plan, const std::string& source, std::int64_t length) {
    std::int64_t needed = 0;
    for (std::int64_t k = 0; k < plan.count; ++k) {
        // The last range is cut at the end of the file: 2500 bytes in parts of 1000 give 0 to
        // 1000, 1000 to 2000 and 2000 to 2500.
        const std::int64_t from = k * plan.size;
        const std::int64_t n = files::DataBytesIn(source, from, std::min(length, from + plan.size));
        std::int64_t old = 0;  // what an earlier part of that name gives back
        if (!files::os::AllocatedBytesOf(plan.names.name(k), old).Ok()) old = 0;
        // Clamped part by part, so a large old file does not lower the need of the other parts:
        // 1000 bytes over an old part of 4096 count as 0, not as -3096.
        needed += std::max<std::int64_t>(0, n - old);
    }
    return needed;
}

/// The refusal of the replacement service for target, "" when it would take it.
std::string replacementRefusal(const std::string& target, std::int64_t length,
                               std::int64_t allocates = -1, bool followLinks = true) {
    // Check reports by throwing; the catch turns that into the text form the other refusals have,
    // so the callers can treat them alike.
    try {
        files::FileReplacement::Check(target, length, std::nullopt,
                                      {.followLinks = followLinks, .allocates = allocates});
        return {};
    } catch (const files::FileError& e) {
        return e.what();
    }
}

/// The sources of a join of the one file name in folder: the parts its checksum list
/// names, in the list's order, when the list is there (so parts named by either rule
/// join alike); otherwise name and the parts numbered after it by app's rule.
/// Sets refusal when the list cannot give them.
std::vector<std::string> onePartSources(const App& app, const std::string& folder,
                                        const std::string& name, std::string& refusal) {
    const std::string list = ChecksumListPath(folder + name);
    // Without a list the numbers decide. The fallback is off here, so a name without a usable
    // number field stays a join of that single file.
    if (!files::IdentityOf(list))
        return ConsecutiveParts(folder, name, PartNamingOf(app, name, false));
    ChecksumList read;
    try {
        read = ReadChecksumList(list);
    } catch (const files::FileError& e) {
        refusal = e.what();
        return {};
    }
    if (read.badLine != 0) {
        refusal = BadListMessage(list, read.badLine);
        return {};
    }
    std::vector<std::string> names;
    for (const ChecksumEntry& entry : read.entries) {
        // The names are put behind folder later, so an entry with a folder of its own, such as
        // "sub/a.000", would lead somewhere other than beside the list.
        if (files::NameOfPath(entry.name) != entry.name) {
            refusal = "The checksum list " + list + " names " + entry.name +
                      ", which is not beside it. A join takes the parts beside their list.";
            return {};
        }
        names.push_back(entry.name);
    }
    // The list is named after the first part: one that begins elsewhere is not its own.
    if (names.front() != name) {
        refusal = "The checksum list " + list + " begins with the part " + names.front() +
                  ", not with " + name + ", so it is not the list of the parts from " + name +
                  " on.";
        return {};
    }
    // Tested here and not left to CheckJoin, so that the message can say which list asks for the
    // missing part.
    for (const std::string& part : names) {
        if (files::IdentityOf(folder + part)) continue;
        refusal = "The checksum list " + list + " names the part " + part +
                  ", which does not exist:\r\n" + folder + part;
        return {};
    }
    return names;
}

}  // namespace

// The one place that picks the numbering rule for both checks, so a split and a later join in the
// same mode number alike. For "disk1.iso" with the fallback on, batch mode gives "disk1.iso.000"
// first, while the window's rule takes "1.i" as the field and gives "disk001so".
Naming PartNamingOf(const App& app, const std::string& base, bool appendFallback) {
    return app.batch ? TrailingNumberField(base, appendFallback)
                     : PartNumberField(base, appendFallback);
}

// The names a split from base could take, up to the end of the number field and whether or not the
// files exist, with the checksum list last. "x.998" gives x.998, x.999 and the list of x.998. It
// follows the window's rule even in batch mode; a base that cannot be numbered gives nothing.
std::vector<std::string> PartNamesOf(const std::string& base) {
    const Naming naming = PartNumberField(base, true);
    if (naming.fault != NamingFault::None) return {};
    std::vector<std::string> names;
    for (std::int64_t k = 0; k < naming.names.capacity(); ++k)
        names.push_back(naming.names.name(k));
    names.push_back(ChecksumListPath(naming.names.name(0)));
    return names;
}

std::string ExistingPartsWarning(const SplitPlan& plan) {
    // The parts of an earlier split that "del&split" deletes are told of by its own
    // question; the others would be replaced without a word.
    std::vector<std::string> replaced;
    // The earlier parts stop at the first gap, so files behind it are left for this warning: with
    // x.000 and x.002 on disk and a split into 3 parts, existing holds both, earlier only x.000,
    // and x.002 is told of.
    for (const std::string& part : plan.existing)
        if (std::find(plan.earlier.begin(), plan.earlier.end(), part) == plan.earlier.end())
            replaced.push_back(part);
    const std::size_t n = replaced.size();
    if (n == 0) return {};
    // Keeps the message short: of 5 files the first 3 are named, followed by "and 2 more".
    constexpr std::size_t kNamed = 3;
    std::string names;
    for (std::size_t i = 0; i < std::min(n, kNamed); ++i)
        names += (i == 0 ? "" : ", ") + files::NameOfPath(replaced[i]);
    if (n > kNamed) names += " and " + std::to_string(n - kNamed) + " more";
    return n == 1 ? "The file " + names + " exists and will be replaced by a part."
                  : std::to_string(n) + " files with the names of the parts exist and will be "
                                        "replaced: " + names + ".";
}

std::string PartsFolder(const SplitPlan& plan) {
    // The folder is what remains of the first part's path without its file name, separator
    // included: "out/x.000" gives "out/". A bare name has no folder text, and "." then stands for
    // the current one.
    const std::string first = plan.names.name(0);
    const std::string folder = first.substr(0, first.size() - files::NameOfPath(first).size());
    return folder.empty() ? std::string(".") : folder;
}

SplitCheck CheckSplit(const App& app, const std::string& base, std::int64_t size) {
    const EditorState& st = app.st;
    if (st.FileName.empty()) return {{}, "There is no open file to split. Open a file first."};
    if (st.FileLength <= 0 && app.batch)
        return {{}, "The file " + st.FileName + " is empty, so there is nothing to split."};
    if (st.FileLength <= 0)
        return {{}, "The open file is empty, so there is nothing to split:\r\n" + st.FileName};
    if (size < 1) return {{}, "Choose the size of the parts first."};
    // The count and the ranges of the parts are worked out from st.FileLength, so a file that has
    // changed on disk is refused before any of that arithmetic.
    if (std::string changed = app.f.fileChangedOnDisk(); !changed.empty()) return {{}, changed};

    const Naming naming = PartNamingOf(app, base, true);
    if (naming.fault != NamingFault::None) return {{}, namingRefusal(base, naming.fault)};
    // PartCount divides by size, which the check for size < 1 above has made at least 1. The two
    // empty lists, existing and earlier, are filled by the loops below.
    SplitPlan plan{naming.names, size, PartCount(st.FileLength, size), {}, {}};
    if (std::string no = folderRefusal(PartsFolder(plan)); !no.empty()) return {{}, no};
    const std::int64_t capacity = plan.names.capacity();
    // Must come before the loop over the parts, as name(k) expects k below the capacity. "x.998"
    // has room for 2 parts, 998 and 999, so a split into 3 is refused.
    if (plan.count > capacity) {
        return {{},
                "This split needs " + std::to_string(plan.count) + " parts, but the base name " +
                    files::NameOfPath(base) + " numbers its parts from " +
                    std::to_string(plan.names.start) + " to " +
                    std::to_string(plan.names.last()) + ", which allows only " +
                    std::to_string(capacity) + (capacity == 1 ? " part" : " parts") +
                    ". Choose a larger part size, or a base name that starts at a lower number."};
    }
    // Looks at each name this split would write. Files already there are no refusal; they are
    // collected in existing for the warning about replaced files.
    for (std::int64_t k = 0; k < plan.count; ++k) {
        const std::string part = plan.names.name(k);
        if (std::string no = linkRefusal(part); !no.empty()) return {{}, no};
        if (std::string no = partRefusal(app, part, "would be"); !no.empty()) return {{}, no};
        if (files::IdentityOf(part)) plan.existing.push_back(part);
    }
    // Follows the run of files from the first name up to the first gap, and past plan.count if
    // need be: an earlier split into 10 parts leaves all 10 here even when the new one makes 4.
    // The link test stands before the break, so a link right behind the run also refuses the
    // split.
    for (std::int64_t k = 0; k < capacity; ++k) {
        const std::string earlier = plan.names.name(k);
        if (std::string no = linkRefusal(earlier); !no.empty()) return {{}, no};
        if (!isRegularFile(earlier)) break;
        // Names from plan.count on were not seen by the loop above, so the open file may turn up
        // here for the first time, for example x.007 when the new split ends at x.003.
        if (std::string no = partRefusal(app, earlier, "of the earlier split, to be deleted, is");
            !no.empty())
            return {{}, no};
        plan.earlier.push_back(earlier);
    }

    // The checksum list is written beside the parts once they are complete.
    const std::string first = plan.names.name(0);
    const std::string list = ChecksumListPath(first);
    std::string listRefusal = partRefusal(app, list, "would be");
    // The length is given as 0, so the bytes of the list count neither here nor in the sum of the
    // space needed. Links are not followed, which matches the way WriteChecksumList writes it.
    if (listRefusal.empty()) listRefusal = replacementRefusal(list, 0, -1, false);
    if (!listRefusal.empty())
        return {{}, "The checksum list of the parts cannot be written: " + listRefusal};

    // The folder must take new files, and all of the parts (the data of each).
    const std::int64_t firstSize = std::min(size, st.FileLength);
    // Asks for the first part only, with the data of its own range; whether all the parts fit is
    // settled by the sum below.
    if (std::string no = replacementRefusal(first, firstSize,
                                            files::DataBytesIn(st.FileName, 0, firstSize));
        !no.empty())
        return {{}, no};
    const std::string folder = PartsFolder(plan);
    const std::int64_t needed = spaceNeeded(plan, st.FileName, st.FileLength);
    std::int64_t free = 0;
    // When the free space cannot be found out, the split is not refused for it.
    if (files::os::FreeSpaceOf(folder, free).Ok() && free < needed) {
        return {{},
                "Not enough free disk space to split the file into " + folder + ": " +
                    std::to_string(needed) + " bytes are needed, " + std::to_string(free) +
                    " are free."};
    }
    return {plan, {}};
}

std::vector<std::string> ConsecutiveParts(const std::string& folder, const std::string& name,
                                          const Naming& naming) {
    std::vector<std::string> names{name};
    if (naming.fault != NamingFault::None) return names;
    for (std::int64_t k = 1; k < naming.names.capacity(); ++k) {
        const std::string next = naming.names.name(k);
        if (!isRegularFile(folder + next)) break;
        names.push_back(next);
    }
    return names;
}

// Puts folder directly in front of each name, so folder has to end with a separator unless it is
// empty.
JoinCheck CheckJoin(const App& app, const std::string& folder, const std::string& list,
                    const std::string& destination) {
    const JoinList parsed = ParseJoinList(list);
    if (parsed.unpaired) {
        return {{},
                "The list of files to join has a double quote without its pair, so it cannot be "
                "read. Put each name in double quotes:\r\n" +
                    list};
    }
    if (parsed.names.empty()) {
        return {{},
                "Choose the files to join: click the first part, or select several files with "
                "Ctrl and Shift."};
    }
    if (files::NameOfPath(destination).empty())
        return {{}, "Type the name of the joined file in the bottom box."};
    // Stays empty when the destination does not exist yet; the comparisons with the open file and
    // with the sources then have nothing to find.
    const std::optional<files::FileIdentity> target = files::IdentityOf(destination);
    if (target && target->isDevice) {
        return {{},
                "The joined file cannot be written as " + destination +
                    ": it is a device, which Vantrope opens read-only."};
    }
    if (target && !target->isFile) {
        return {{},
                "The joined file cannot be written as " + destination +
                    ": a folder or another entry that is not a file has that name."};
    }
    if (isOpenFile(app, target)) {
        return {{},
                "The joined file " + destination +
                    " would replace the open file. Choose another name for it."};
    }

    JoinPlan plan;
    plan.destination = destination;
    std::string listRefusal;
    // A single name is widened to the parts that belong to it; several names are taken as they
    // stand, in the order of the list, without adding any that follow.
    const std::vector<std::string> names =
        parsed.names.size() == 1 ? onePartSources(app, folder, parsed.names.front(), listRefusal)
                                 : parsed.names;
    if (!listRefusal.empty()) return {{}, listRefusal};
    for (const std::string& name : names) {
        const std::string path = folder + name;
        const std::optional<files::FileIdentity> id = files::IdentityOf(path);
        if (!id) return {{}, "A file to join does not exist:\r\n" + path};
        if (!id->isFile)
            return {{}, "A file to join is not a file (it may be a folder):\r\n" + path};
        // Compared by identity, so a source is also found when the destination names it by another
        // path.
        if (target && files::SameFile(*id, *target)) {
            return {{},
                    "The joined file " + destination +
                        " is one of the files to join. Choose another name for it."};
        }
        // Subtracting from the limit keeps the sum from overflowing, as plan.total never passes
        // it. With a limit of 100 and a total of 70, a file of 40 is refused because 40 > 30.
        if (id->size > kMaxFileLength - plan.total) {
            // The editor opens the joined file, and could not open (nor count) this one.
            return {{},
                    "The joined file would hold more than " +
                        convert::DottedNumber(kMaxFileLength) +
                        " bytes, the largest size Vantrope can open."};
        }
        // These three lists grow together, so the same index means the same source in each of
        // them.
        plan.sources.push_back(path);
        plan.identities.push_back(*id);
        plan.lengths.push_back(id->size);
        plan.total += id->size;
        plan.data += files::DataBytesIn(path, 0, id->size);
    }
    // The length to reach and the bytes to be stored are passed apart: holes in the sources count
    // in plan.total but not in plan.data.
    if (std::string no = replacementRefusal(destination, plan.total, plan.data); !no.empty())
        return {{}, no};
    // Needs the finished list of sources, since it looks for the checksum list beside the first
    // one and lines the digests up with them.
    if (std::string no = MatchJoinToList(plan); !no.empty()) return {{}, no};
    // The list goes on checking these parts: the joined bytes never take its place.
    if (const std::optional<files::FileIdentity> list = files::IdentityOf(plan.checksumList);
        target && list && files::SameFile(*list, *target)) {
        return {{},
                "The joined file " + destination + " is the checksum list " + plan.checksumList +
                    " of the files to join. Choose another name for it."};
    }
    return {plan, {}};
}

}  // namespace vt::splitjoin
