#include "files/rewrite_records.h"

#include "files/byte_stream.h"
#include "files/cache_file.h"
#include "files/file_error.h"
#include "files/file_system.h"
#include "files/os_io.h"

namespace vt::files {

namespace {

std::string RecordPath(const FileIdentity& id) {
    return CacheFolder() + os::kSeparator + "rewrite-" + std::to_string(id.device) + "-" +
           std::to_string(id.inode);
}

// The record holds two lines: the copy's path and the name of the file it is for.
std::optional<std::pair<std::string, std::string>> ReadRecord(const std::string& path) {
    if (!os::EntryExists(path)) return std::nullopt;
    try {
        auto in = ByteStream::OpenTextFile(path);
        std::string text(8192, '\0');
        text.resize(static_cast<std::size_t>(in->ReadInto(text.data(), 8192)));
        const std::size_t first = text.find('\n');
        const std::size_t second = first == std::string::npos ? first : text.find('\n', first + 1);
        if (second == std::string::npos) return std::nullopt;
        return std::make_pair(text.substr(0, first), text.substr(first + 1, second - first - 1));
    } catch (const FileError&) {
        return std::nullopt;
    }
}

}  // namespace

bool RecordRewrite(const FileIdentity& id, const std::string& copy, const std::string& name) {
    try {
        MakePrivateFolder(CacheFolder());
        const std::string path = RecordPath(id);
        auto out = ByteStream::CreateTextFile(path, true);
        out->Write(copy + "\n" + name + "\n");
        out->Close();  // forces it to disk
        return os::SyncFolder(CacheFolder()).Ok();
    } catch (const FileError&) {
        return false;
    }
}

void ForgetRewrite(const FileIdentity& id) noexcept {
    try {
        const std::string path = RecordPath(id);
        if (os::EntryExists(path)) os::RemoveFile(path);
    } catch (...) {
    }
}

std::optional<RecordedCopy> RecordedRewrite(const FileIdentity& id) {
    const std::string record = RecordPath(id);
    const auto fields = ReadRecord(record);
    if (!fields) return std::nullopt;
    const auto& [recorded, name] = *fields;
    const std::string folder = FolderOfPath(recorded);
    const std::int64_t maxName = os::MaxNameLength(folder);
    // Killed before the copy was marked as begun, the copy still has its complete name.
    const std::optional<TemporaryState> state =
        TemporaryStateOf(NameOfPath(recorded), name, maxName);
    if (state == TemporaryState::Copying) {
        for (const std::string& path : {recorded, InState(recorded, TemporaryState::Complete)}) {
            os::FileId entry;
            if (!os::IdentityOfEntry(path, entry).Ok() || !entry.isFile || entry.isLink) continue;
            const std::optional<TemporaryState> now =
                TemporaryStateOf(NameOfPath(path), name, maxName);
            if (now && *now != TemporaryState::Writing) return RecordedCopy{path, name, *now};
        }
    }
    ForgetRewrite(id);
    return std::nullopt;
}

}  // namespace vt::files
