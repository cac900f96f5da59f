#include "files/file_replacement.h"

#include <random>
#include <vector>

#include "files/fail.h"
#include "files/file_system.h"

namespace vt::files {

namespace {

// Blocks of the in-place rewrite of a hard-linked target.
constexpr std::int64_t kCopyBlock = std::int64_t{1} << 20;

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && IsPathSeparator(folder.back())) return folder + name;
    return folder + PathSeparator() + name;
}

// The target with its links resolved: an existing file through realpath, a new name
// through its folder, so the new file is created beside what will really be replaced.
std::string ResolveTarget(const std::string& target) {
    std::string real;
    if (os::RealPathOf(target, real).Ok()) return real;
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

}  // namespace

FileReplacement::Checked FileReplacement::CheckTarget(const std::string& target,
                                                      std::int64_t newLength,
                                                      const std::optional<FileIdentity>& expected,
                                                      std::int64_t allocates) {
    Checked c;
    c.target = ResolveTarget(target);
    c.folder = FolderOfPath(c.target);

    FileIdentity id;
    if (os::Status s = os::IdentityOfPath(c.target, id); s.Ok()) {
        if (!id.isFile) {
            os::PathInfo info;
            os::InfoOf(c.target, info);
            Fail("Cannot write file", target,
                 info.isDir ? os::Status{FileFault::IsDirectory, "it is a folder"}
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
    std::int64_t needed = allocates >= 0 ? std::min(allocates, newLength) : newLength;
    if (c.existing && c.existing->links > 1)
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
                            const std::optional<FileIdentity>& expected, std::int64_t allocates) {
    CheckTarget(target, newLength, expected, allocates);
}

FileReplacement::FileReplacement(const std::string& target, std::int64_t newLength,
                                 const std::optional<FileIdentity>& expected,
                                 std::int64_t allocates)
    : requested_(target), newLength_(newLength), expected_(expected) {
    Checked c = CheckTarget(target, newLength, expected, allocates);
    target_ = std::move(c.target);
    folder_ = std::move(c.folder);
    existing_ = std::move(c.existing);

    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
    os::Status last;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix = ".vantrope-";
        for (int i = 0; i < 8; ++i) suffix += kAlphabet[pick(random)];
        const std::string path = target_ + suffix + ".tmp";
        os::Handle handle = os::kNoHandle;
        last = os::CreateExclusive(path, existing_ ? &*existing_ : nullptr, handle);
        if (last.Ok()) {
            tempPath_ = path;
            out_ = ByteStream::Adopt(handle, path, true);
            return;
        }
        if (last.fault != FileFault::AlreadyExists) break;
    }
    Fail("Cannot create a new file beside", target, last);
}

FileReplacement::~FileReplacement() {
    Abandon();
}

ByteStream& FileReplacement::Out() {
    if (!out_)
        throw FileError("Cannot write file: " + requested_ + ": it is closed", FileFault::NotOpen);
    return *out_;
}

void FileReplacement::CheckExpected(const std::string& requested, const std::string& target,
                                    const std::optional<FileIdentity>& expected, const char* when) {
    if (!expected) return;
    const std::optional<FileIdentity> now = IdentityOf(target);
    if (now && Unchanged(*expected, *now)) return;
    throw FileError(std::string("The file was changed on disk since it was opened, so it was not "
                                "rewritten (checked ") +
                        when + "):\r\n" + requested,
                    FileFault::Other);
}

void FileReplacement::checkExpected(const char* when) const {
    CheckExpected(requested_, target_, expected_, when);
}

FileReplacement::Result FileReplacement::Commit(bool syncFolder) {
    if (done_ || !out_) throw FileError("Cannot write file: " + requested_ + ": nothing to commit");
    try {
        // Close flushes the new file to disk first.
        const std::int64_t written = out_->Position();
        out_->Close();
        out_.reset();
        if (written != newLength_) {
            throw FileError("Cannot write file: " + requested_ + ": " + std::to_string(written) +
                            " bytes were written instead of " + std::to_string(newLength_));
        }
        checkExpected("before replacing it");
        const std::optional<FileIdentity> now = IdentityOf(target_);
        if (now && now->links > 1) return rewriteInPlace();

        os::Status s = os::RenameOver(tempPath_, target_);
        Result result{Outcome::Replaced, target_};
        if (!s.Ok()) {
            if (!ReplaceRefused(s)) Fail("Cannot replace file", requested_, s);
            const std::string aside = target_ + ".new";
            if (os::RenameNoReplace(tempPath_, aside).Ok()) {
                result = {Outcome::RenamedAside, aside};
            } else {
                result = {Outcome::KeptTemporary, tempPath_};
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
    return {Outcome::Replaced, target_};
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
