#include "files/file_replacement.h"

#include <vector>

#include "files/fail.h"
#include "files/file_system.h"
#include "files/rewrite_records.h"
#include "files/temporary_names.h"

namespace vt::files {

namespace {

// Blocks of the in-place rewrite.
constexpr std::int64_t kCopyBlock = std::int64_t{1} << 20;
// The access ACL; the user's own attributes are the "user." ones. Others (security
// labels, trusted attributes) belong to the system and are not the editor's to copy.
constexpr const char* kAccessAcl = "system.posix_acl_access";

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && IsPathSeparator(folder.back())) return folder + name;
    return folder + PathSeparator() + name;
}

bool Copied(const std::string& attribute) {
    return attribute == kAccessAcl || attribute.rfind("user.", 0) == 0;
}

std::string LinkText(const std::string& path) {
    std::string to;
    return os::LinkTarget(path, to).Ok() ? to : std::string("?");
}

// The target with its links resolved: an existing file through realpath, a new name
// through its folder, so the new file is created beside what will really be replaced.
std::string ResolveTarget(const std::string& target, bool followLinks) {
    os::FileId entry;
    const bool isLink = os::IdentityOfEntry(target, entry).Ok() && entry.isLink;
    if (isLink && !followLinks) {
        throw FileError("Cannot write file: " + target + ": it is a symbolic link (to " +
                            LinkText(target) + "), which is never written through",
                        FileFault::NotRegular);
    }
    std::string real;
    if (os::RealPathOf(target, real).Ok()) return real;
    if (isLink) {
        // Replacing the link by a file would be writing somewhere nobody chose.
        throw FileError("Cannot write file: " + target + ": it is a symbolic link to " +
                            LinkText(target) +
                            ", which does not exist. Remove the link or choose another name.",
                        FileFault::NotFound);
    }
    const std::string name = NameOfPath(target);
    if (name.empty()) {
        throw FileError("Cannot write file: " + target + ": the name is empty",
                        FileFault::NotFound);
    }
    std::string folder;
    if (os::Status s = os::RealPathOf(FolderOfPath(target), folder); !s.Ok()) {
        Fail("Cannot write file", target, s);
    }
    return JoinPath(folder, name);
}

// One retry: a delete refused once (a busy device) often goes through.
void RemoveTemporary(const std::string& path) {
    if (!os::RemoveFile(path).Ok()) os::RemoveFile(path);
}

bool ReplaceRefused(const os::Status& s) {
    return s.fault == FileFault::AccessDenied || s.fault == FileFault::ReadOnly;
}

// Whether the target is rewritten in place rather than replaced: other names see it,
// or a new file could not be given its owner and group.
bool RewrittenInPlace(const FileIdentity& existing) {
    return existing.links > 1 || !os::MayGiveOwner(existing.owner, existing.group);
}

}  // namespace

FileReplacement::Checked FileReplacement::CheckTarget(const std::string& target,
                                                      std::int64_t newLength,
                                                      const std::optional<FileIdentity>& expected,
                                                      Options options) {
    Checked c;
    c.target = ResolveTarget(target, options.followLinks);
    c.folder = FolderOfPath(c.target);

    FileIdentity id;
    if (os::Status s = os::IdentityOfPath(c.target, id); s.Ok()) {
        if (!id.isFile) {
            os::PathInfo info;
            os::InfoOf(c.target, info);
            Fail("Cannot write file", target,
                 info.isDir    ? os::Status{FileFault::IsDirectory, "it is a folder"}
                 : id.isDevice ? os::Status{FileFault::NotRegular,
                                            "it is a device, which Vantrope opens read-only"}
                               : os::Status{FileFault::Other, "it is not a regular file"});
        }
        // A file the user may not write is theirs to keep as it is: replacing the
        // entry would go round its permissions.
        if (os::Status w = os::FileWritable(c.target); !w.Ok()) {
            throw FileError("Cannot write file: " + target + ": the file is read-only",
                            FileFault::ReadOnly);
        }
        c.existing = id;
    } else if (s.fault != FileFault::NotFound) {
        Fail("Cannot write file", target, s);
    }
    CheckExpected(target, c.target, expected, "before writing");

    if (os::Status s = os::FolderWritable(c.folder); !s.Ok()) {
        const std::string why = s.fault == FileFault::ReadOnly
                                    ? "the folder is on a disk that may only be read"
                                    : Describe(s);
        throw FileError("Cannot write file: " + target + ": no new file can be made in " +
                            c.folder + ": " + why,
                        s.fault);
    }

    // The blocks the copy allocates: a sparse copy keeps its holes, which take none.
    std::int64_t needed =
        options.allocates >= 0 ? std::min(options.allocates, newLength) : newLength;
    if (c.existing && RewrittenInPlace(*c.existing))
        needed += std::max<std::int64_t>(0, newLength - c.existing->size);
    std::int64_t free = 0;
    if (os::Status s = os::FreeSpaceOf(c.folder, free); !s.Ok()) {
        Fail("Cannot write file", target, s);
    }
    if (free < needed) {
        throw FileError("Not enough free disk space to write " + target + ": " +
                            std::to_string(needed) + " bytes are needed, " + std::to_string(free) +
                            " are free.",
                        FileFault::DiskFull);
    }
    return c;
}

void FileReplacement::Check(const std::string& target, std::int64_t newLength,
                            const std::optional<FileIdentity>& expected, Options options) {
    CheckTarget(target, newLength, expected, options);
}

FileReplacement::FileReplacement(const std::string& target, std::int64_t newLength,
                                 const std::optional<FileIdentity>& expected, Options options)
    : requested_(target), newLength_(newLength), expected_(expected) {
    Checked c = CheckTarget(target, newLength, expected, options);
    target_ = std::move(c.target);
    folder_ = std::move(c.folder);
    existing_ = std::move(c.existing);
    maxName_ = os::MaxNameLength(folder_);
    inPlace_ = existing_ && RewrittenInPlace(*existing_);

    const std::string name = NameOfPath(target_);
    os::Status last;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string token = NewTemporaryToken(name);
        const std::string path = JoinPath(folder_, TemporaryName(name, token, false, maxName_));
        // Both names of the token must be free: the complete one is taken at the end.
        if (os::EntryExists(JoinPath(folder_, TemporaryName(name, token, true, maxName_)))) {
            last = {FileFault::AlreadyExists, "taken"};
            continue;
        }
        os::Handle handle = os::kNoHandle;
        last = os::CreateExclusive(path, existing_ ? &*existing_ : nullptr, handle);
        if (last.Ok()) {
            tempPath_ = path;
            token_ = token;
            // Failures name the file the user asked to write, not this hidden one.
            out_ = ByteStream::Adopt(handle, requested_, true);
            if (!inPlace_ && !takeOverAttributes(handle)) inPlace_ = true;
            return;
        }
        if (last.fault != FileFault::AlreadyExists) break;
    }
    Fail("Cannot create a new file beside", target, last);
}

bool FileReplacement::takeOverAttributes(os::Handle handle) {
    if (!existing_) return true;
    const FileIdentity& like = *existing_;
    FileIdentity now;
    if (!os::IdentityOfHandle(handle, now).Ok()) return false;
    if ((now.owner != like.owner || now.group != like.group) &&
        !os::GiveOwner(handle, like.owner, like.group).Ok())
        return false;
    // After the owner: giving a file away clears its set-user and set-group bits.
    if (!os::SetMode(handle, like.mode).Ok()) return false;
    std::vector<std::string> names;
    if (!os::ListAttributes(target_, names).Ok()) return false;
    bool hasAcl = false;
    for (const std::string& attribute : names) {
        if (!Copied(attribute)) continue;
        hasAcl = hasAcl || attribute == kAccessAcl;
        std::string value;
        if (!os::GetAttribute(target_, attribute, value).Ok() ||
            !os::SetAttribute(handle, attribute, value).Ok())
            return false;
    }
    // The folder's default ACL must not give the new file access the old one did not.
    return hasAcl || os::RemoveAttribute(handle, kAccessAcl).Ok();
}

FileReplacement::~FileReplacement() {
    Abandon();
}

ByteStream& FileReplacement::Out() {
    if (!out_)
        throw FileError("Cannot write file: " + requested_ + ": it is closed", FileFault::NotOpen);
    return *out_;
}

bool FileReplacement::InPlace() const {
    return inPlace_;
}

void FileReplacement::CheckExpected(const std::string& requested, const std::string& target,
                                    const std::optional<FileIdentity>& expected, const char* when) {
    if (!expected) return;
    const std::optional<FileIdentity> now = IdentityOf(target);
    if (now && Unchanged(*expected, *now)) return;
    const std::string what = now && OnlyStatusChanged(*expected, *now)
                                 ? kStatusChanged
                                 : "The file was changed on disk since it was opened";
    throw FileError(what + ", so it was not rewritten (checked " + when + "):\r\n" + requested,
                    FileFault::Other);
}

void FileReplacement::checkExpected(const char* when) const {
    CheckExpected(requested_, target_, expected_, when);
}

void FileReplacement::closeNewFile() {
    if (!out_) return;
    // Close flushes the new file to disk first.
    const std::int64_t written = out_->Position();
    out_->Close();
    out_.reset();
    if (written != newLength_) {
        throw FileError("Cannot write file: " + requested_ + ": " + std::to_string(written) +
                        " bytes were written instead of " + std::to_string(newLength_));
    }
}

void FileReplacement::markComplete(bool syncFolder) {
    if (complete_) return;
    const std::string name = NameOfPath(target_);
    const std::string path = JoinPath(folder_, TemporaryName(name, token_, true, maxName_));
    if (os::Status s = os::RenameNoReplace(tempPath_, path); !s.Ok())
        Fail("Cannot write file", requested_, s);
    tempPath_ = path;
    complete_ = true;
    if (!syncFolder) return;
    if (os::Status s = os::SyncFolder(folder_); !s.Ok()) Fail("Cannot write file to disk", requested_, s);
}

void FileReplacement::Finish() {
    if (done_) throw FileError("Cannot write file: " + requested_ + ": nothing to commit");
    try {
        closeNewFile();
        markComplete(false);
    } catch (...) {
        Abandon();
        throw;
    }
}

FileReplacement::Result FileReplacement::Commit(bool syncFolder) {
    if (done_ || (!out_ && !complete_))
        throw FileError("Cannot write file: " + requested_ + ": nothing to commit");
    try {
        closeNewFile();
        checkExpected("before replacing it");
        const std::optional<FileIdentity> now = IdentityOf(target_);
        if (now && (inPlace_ || now->links > 1)) return rewriteInPlace();

        const os::Status s = os::RenameOver(tempPath_, target_);
        Result result{Outcome::Replaced, target_, {}};
        if (!s.Ok()) {
            if (!ReplaceRefused(s)) Fail("Cannot replace file", requested_, s);
            const std::string aside = target_ + ".new";
            const std::string cause = "Cannot replace file: " + requested_ + ": " + Describe(s);
            const os::Status a = os::RenameNoReplace(tempPath_, aside);
            if (a.Ok()) {
                result = {Outcome::RenamedAside, aside, cause};
            } else if (a.fault == FileFault::AlreadyExists) {
                // Kept under the name that says it is complete, so it is offered later.
                try {
                    markComplete(false);
                } catch (const FileError&) {
                }
                result = {Outcome::KeptTemporary, tempPath_, cause};
            } else {
                std::string message = "Cannot replace file: " + requested_ + ": " + Describe(s) +
                                      "; nor could the new content be put beside it as " + aside +
                                      ": " + Describe(a);
                done_ = true;
                if (!os::RemoveFile(tempPath_).Ok() && !os::RemoveFile(tempPath_).Ok())
                    message += "\r\nThe new file could not be removed either: " + tempPath_;
                tempPath_.clear();
                throw FileError(message, a.fault);
            }
        }
        done_ = true;
        tempPath_.clear();
        // The rename has happened and the content is on disk under its name; a folder
        // that cannot be synced only leaves the name's durability to the system, and
        // reporting a failure now would have the caller go on with the old file.
        if (syncFolder) os::SyncFolder(folder_);
        return result;
    } catch (...) {
        if (!done_) Abandon();
        throw;
    }
}

FileReplacement::Result FileReplacement::rewriteInPlace() {
    // From here on the target is touched: the complete new file must be found again
    // under its complete name, should the run end before the copy is on disk.
    markComplete(true);
    os::Handle in = os::kNoHandle, out = os::kNoHandle;
    auto fail = [&](const char* action, const os::Status& s, bool touched) {
        if (in != os::kNoHandle) os::CloseHandle(in);
        if (out != os::kNoHandle) os::CloseHandle(out);
        if (!touched) Fail(action, requested_, s);
        // The target is half rewritten; the new file is complete, so keep it.
        done_ = true;
        const std::string kept = tempPath_;
        tempPath_.clear();
        throw FileError(std::string(action) + ": " + requested_ + ": " + Describe(s) +
                            "\r\nThe complete new content is kept in " + kept,
                        s.fault);
    };
    if (os::Status s = os::OpenForRead(tempPath_, in); !s.Ok()) fail("Cannot read file", s, false);
    if (os::Status s = os::OpenForUpdate(target_, out); !s.Ok())
        fail("Cannot write file", s, false);
    if (os::Status s = os::ReserveSpace(out, newLength_); !s.Ok())
        fail("Cannot write file", s, false);
    // Before the first byte goes into the file, on disk: where the complete copy is, for
    // every name of the file, and that the file may be mixed from now on.
    FileIdentity written;
    const bool recorded =
        os::IdentityOfHandle(out, written).Ok() &&
        RecordRewrite(written, InState(tempPath_, TemporaryState::Copying), NameOfPath(target_));
    const auto forget = [&] {
        if (recorded) ForgetRewrite(written);
    };
    {
        const std::string copying = InState(tempPath_, TemporaryState::Copying);
        os::Status s = os::RenameNoReplace(tempPath_, copying);
        if (s.Ok()) {
            tempPath_ = copying;
            s = os::SyncFolder(folder_);
        }
        if (!s.Ok()) {
            forget();
            fail("Cannot write file", s, false);
        }
    }
    std::vector<char> block(static_cast<std::size_t>(kCopyBlock));
    std::int64_t done = 0;
    while (done < newLength_) {
        std::int64_t got = 0;
        if (os::Status s = os::ReadSome(in, block.data(), kCopyBlock, got); !s.Ok()) {
            fail("Cannot read file", s, done > 0);
        }
        if (got == 0)
            fail("Cannot read file", {FileFault::Other, "the new content ended early"}, done > 0);
        for (std::int64_t put = 0; put < got;) {
            std::int64_t n = 0;
            if (os::Status s = os::WriteSomeAt(out, done + put, block.data() + put, got - put, n);
                !s.Ok()) {
                fail("Cannot write file", s, true);
            }
            put += n;
        }
        done += got;
    }
    if (os::Status s = os::TruncateHandle(out, newLength_); !s.Ok())
        fail("Cannot write file", s, true);
    if (os::Status s = os::SyncHandle(out); !s.Ok()) fail("Cannot write file to disk", s, true);
    os::CloseHandle(in);
    in = os::kNoHandle;
    const os::Status closed = os::CloseHandle(out);
    out = os::kNoHandle;
    if (!closed.Ok()) fail("Cannot write file to disk", closed, true);
    done_ = true;
    RemoveTemporary(tempPath_);
    tempPath_.clear();
    forget();
    return {Outcome::Replaced, target_, {}};
}

void FileReplacement::Abandon() noexcept {
    if (done_) return;
    done_ = true;
    out_.reset();  // closes quietly
    if (!tempPath_.empty()) {
        RemoveTemporary(tempPath_);
        tempPath_.clear();
    }
}

}  // namespace vt::files
