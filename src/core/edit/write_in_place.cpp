#include "edit/write_in_place.h"

#include "files/data_file.h"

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

}  // namespace vt::edit
