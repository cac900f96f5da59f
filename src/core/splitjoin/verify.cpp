/*
 * Checks files against the SHA-256 digests in a checksum list and reports the outcome in a message
 * box. The list is read first, and one that cannot be read or has a bad line ends the run before
 * the progress window appears. The named files are then hashed one after another; a missing,
 * unreadable or differing file adds its text to the problems and the loop goes on. A cancel
 * travels through the progress window's Break flag, which ends the loop and replaces the report.
 */
#include "splitjoin/verify.h"

#include "app/app.h"
#include "files/byte_stream.h"
#include "files/file_error.h"
#include "files/file_identity.h"
#include "files/file_system.h"
#include "splitjoin/part_checksums.h"
#include "transfer/block_hasher.h"
#include "transfer/byte_range.h"

namespace vt::splitjoin {

using namespace forms;

namespace {
constexpr const char* kTitle = "Vantrope";
}  // namespace

bool RunVerify(App& app, const std::string& path) {
    Progform& pf = app.progform;
    ChecksumList list;
    try {
        list = ReadChecksumList(path);
    } catch (const files::FileError& e) {
        app.ui.MsgBox(e.what(), vbOKOnly | vbExclamation, kTitle);
        return false;
    }
    if (list.badLine != 0) {
        app.ui.MsgBox(BadListMessage(path, list.badLine), vbOKOnly | vbExclamation, kTitle);
        return false;
    }

    const App::LongOperation busy(app);
    // Keeps the separator, so an entry's name can be appended as it is: /d/parts.txt gives /d/.
    const std::string folder = path.substr(0, path.size() - files::NameOfPath(path).size());
    const std::size_t n = list.entries.size();
    std::string problems;
    std::size_t failed = 0;
    // Shared by all parts, so finish() must run after each one, failed or not, or its bytes would
    // count towards the next digest.
    transfer::BlockHasher hasher;
    pf.setCaption("Verifying parts");
    pf.Bar.setValue(0);
    pf.Show();
    app.ui.DoEvents();
    for (std::size_t i = 0; i < n && !pf.Break; ++i) {
        const ChecksumEntry& entry = list.entries[i];
        const std::string part =
            files::IsAbsolutePath(entry.name) ? entry.name : folder + entry.name;
        pf.setCaption("Verifying parts, step " + std::to_string(i + 1) + " of " +
                      std::to_string(n));
        pf.Lab.setCaption("Checking file " + entry.name);
        std::string problem;
        const std::optional<files::FileIdentity> id = files::IdentityOf(part);
        try {
            // Only files are read: opening a pipe named in a list would wait for a writer.
            if (!id) throw files::FileError("A file the list names does not exist:\r\n" + part);
            if (!id->isFile)
                throw files::FileError("A file the list names is not a file (it may be a folder):\r\n" +
                                       part);
            auto in = files::ByteStream::OpenTextFile(part);
            // An empty file reads nothing and gets the digest of no bytes; one that has shrunk
            // since its size was taken throws.
            transfer::HashBytes(*in, nullptr, id->size, hasher, pf, app.ui);
            const std::string digest = hasher.finish();
            in->Close();
            // After a cancel the digest may cover only the first blocks, and comparing it would
            // report a false mismatch.
            if (pf.Break) break;
            if (digest != entry.digest) problem = MismatchMessage(part, path);
        } catch (const files::FileError& e) {
            hasher.finish();  // drops what was read of this part
            problem = e.what();
        }
        pf.Bar.setValue(0);
        if (problem.empty()) continue;
        ++failed;
        problems += problem + "\r\n";
    }
    pf.Hide();
    // Saved before the reset: HashBytes leaves Break set, and a later transfer would do nothing
    // while it stayed so.
    const bool stopped = pf.Break;
    pf.Break = false;
    if (app.ended()) return false;
    if (stopped) {
        app.ui.MsgBox("Verify aborted", vbOKOnly, kTitle);
        return false;
    }
    if (failed > 0) {
        app.ui.MsgBox(problems + std::to_string(failed) + " of " + std::to_string(n) +
                          " parts did not match the checksum list " + path + ".",
                      vbOKOnly | vbExclamation, kTitle);
        return false;
    }
    app.ui.MsgBox("All " + std::to_string(n) + " parts matched the checksum list " + path + ".",
                  vbOKOnly, kTitle);
    return true;
}

}  // namespace vt::splitjoin
