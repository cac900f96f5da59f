/*
 * Checks the files named in a checksum list against their digests and reports the outcome in one
 * message. The list is read first, and a list with a bad line ends the run before any part is
 * opened. Existing regular files are then queued for hashing, while missing ones and non-files get
 * their problem text at once. Problems are kept by list position, so the report follows the list's
 * order whichever hash finishes first.
 */
#include "splitjoin/verify.h"

#include "app/app.h"
#include "files/file_error.h"
#include "files/file_identity.h"
#include "files/file_system.h"
#include "splitjoin/part_checksums.h"
#include "transfer/part_hashers.h"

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
    // Keeps the trailing separator, so entry names can be appended directly: "/d/parts.sha256"
    // gives "/d/".
    const std::string folder = path.substr(0, path.size() - files::NameOfPath(path).size());
    const std::size_t n = list.entries.size();
    // Each part is read and hashed on its own thread; what cannot be read at all is
    // known before any is.
    std::vector<std::string> problem(n);
    // The hasher's index for each part plus one; 0 marks a part that was never queued and so has
    // no result to fetch. Index 0 is stored as 1 and read back as result(0).
    std::vector<std::size_t> run(n, 0);
    std::vector<std::string> parts(n);
    transfer::PartHashers hashers;
    pf.setCaption("Verifying parts");
    pf.Lab.setCaption("Checking " + std::to_string(n) + (n == 1 ? " file" : " files") +
                      " against " + files::NameOfPath(path));
    pf.Bar.setValue(0);
    pf.Show();
    app.ui.DoEvents();
    for (std::size_t i = 0; i < n; ++i) {
        const ChecksumEntry& entry = list.entries[i];
        const std::string& part = parts[i] =
            files::IsAbsolutePath(entry.name) ? entry.name : folder + entry.name;
        const std::optional<files::FileIdentity> id = files::IdentityOf(part);
        // Only files are read: opening a pipe named in a list would wait for a writer.
        if (!id)
            problem[i] = "A file the list names does not exist:\r\n" + part;
        else if (!id->isFile)
            problem[i] = "A file the list names is not a file (it may be a folder):\r\n" + part;
        else
            run[i] = hashers.add(part, 0, id->size) + 1;
    }
    if (!pf.Break && hashers.wait(pf, app.ui)) {
        for (std::size_t i = 0; i < n; ++i) {
            if (run[i] == 0) continue;
            // A read error takes precedence, since the digest of a part that failed to read says
            // nothing about a mismatch.
            const transfer::PartHashers::Result r = hashers.result(run[i] - 1);
            if (!r.error.empty())
                problem[i] = r.error;
            else if (r.digest != list.entries[i].digest)
                problem[i] = MismatchMessage(parts[i], path);
        }
    }
    std::string problems;
    std::size_t failed = 0;
    for (const std::string& p : problem) {
        if (p.empty()) continue;
        ++failed;
        problems += p + "\r\n";
    }
    pf.Hide();
    // Break is copied before it is cleared: the progress window is shared, and a flag left set
    // would make the next run here skip its wait and report an abort.
    const bool stopped = pf.Break;
    pf.Break = false;
    // The program may have ended while events were being handled, so no message box is opened
    // then.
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
