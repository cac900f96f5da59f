#include "edit/write_in_place.h"

#include "files/data_file.h"
#include "files/file_error.h"

namespace vt::edit {

void WriteInPlace(const EditorState& st, std::int64_t offset, std::string_view bytes,
                  bool& written) {
    written = false;
    // Written through a handle of its own, opened for writing only now: the file
    // is only ever read while it is viewed.
    files::DataFile out;
    out.OpenSame(st.FileName, st.OpenIdentity);
    out.WriteAt(offset, bytes);
    written = true;
    // A write error the system learns of only later is reported here, not lost.
    out.Flush();
    out.Close();
}

std::string WriteInPlaceOrPutBack(EditorState& st, std::int64_t offset, std::string_view bytes,
                                  std::string_view was) {
    std::string failure;
    bool written = false;
    try {
        WriteInPlace(st, offset, bytes, written);
    } catch (const files::FileError& e) {
        failure = e.what();
        if (written) {
            try {
                WriteInPlace(st, offset, was, written);
            } catch (const files::FileError&) {
            }
        }
    }
    try {
        st.OpenIdentity = st.DataFile.Identity();
    } catch (const files::FileError&) {
    }
    return failure;
}

}  // namespace vt::edit
