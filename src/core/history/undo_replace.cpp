// Undo and redo of a Replace. A single Replace of one length is written back in
// place, as it was made; every other goes through the rewrite as one streaming step
// that reads the hits' records in order: the undo puts each hit's old bytes where its
// replacement now lies (its offset moved by the replacements before it), the redo
// puts the replacement at each hit's offset again.

#include "app/app.h"
#include "convert/convert.h"
#include "files/file_error.h"
#include "history/replace_hits.h"
#include "search/replace_stream.h"
#include "transfer/rewrite.h"

namespace vt {

using namespace forms;

bool MainWindow::replaceEntry(history::Entry& entry, bool undo) {
    const std::string verb = undo ? "undone" : "redone";
    const auto newSize = static_cast<std::int64_t>(entry.saved.size());
    std::unique_ptr<history::HitReader> records;
    std::int64_t first = 0;
    std::string firstOld;
    const bool inPlace = !entry.all && entry.hits == 1 && newSize == entry.length;
    try {
        records = std::make_unique<history::HitReader>(entry.kept, entry.length);
        if (inPlace && !records->Next(first, firstOld)) firstOld.clear();
    } catch (const files::FileError& e) {
        ui().MsgBox("The Replace was not " + verb + " in " + st.FileName + ":\r\n" + e.what(),
                    vbOKOnly | vbExclamation, "Vantrope");
        return false;
    }
    if (inPlace)
        return writeEntryInPlace(entry, first, undo ? firstOld : entry.saved,
                                 undo ? entry.saved : firstOld, undo);
    // Each hit before this one moved the later ones by the difference of lengths.
    const std::int64_t shift = newSize - entry.length;
    std::int64_t index = 0;
    std::string old;
    auto next = [&](std::int64_t& at, std::string& bytes) {
        if (!records->Next(at, old)) return false;
        if (undo) {
            at += index * shift;
            bytes = old;
        } else {
            bytes = entry.saved;
        }
        ++index;
        return true;
    };

    Progform& pf = app.progform;
    pf.setCaption(undo ? "Undo Replace" : "Redo Replace");
    transfer::Rewrite rw;
    rw.captionPrefix = std::string(undo ? "Undo" : "Redo") + " Replace, ";
    rw.aborted = std::string(undo ? "Undo" : "Redo") + " aborted";
    rw.renamedAside = "The file could not be replaced; its new content is in '";
    rw.failed = "The Replace was not " + verb + " in ";
    rw.cutToBuffer = false;
    rw.placeAfter = undo ? entry.before : entry.after;
    rw.newLength = st.FileLength + (undo ? -shift : shift) * entry.hits;
    rw.steps.push_back({transfer::RewriteStep::Kind::Stream, st.FileLength,
                        (undo ? "Putting back the bytes of " : "Replacing again ") +
                            convert::DottedNumber(entry.hits) +
                            (entry.hits == 1 ? " hit" : " hits")});
    rw.stream = [&](files::ByteStream& in, files::ByteStream& out, std::int64_t count) {
        return search::SpliceStream(in, out, count, undo ? newSize : entry.length, next, pf, ui());
    };
    return transfer::RewriteOpenFile(*this, rw);
}

}  // namespace vt
