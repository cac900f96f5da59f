/*
 * Skips to the start of the run, feeds count bytes to one BlockHasher holding all the digest
 * kinds, and returns their values.
 */
#include "transfer/range_checksums.h"

#include "files/byte_stream.h"
#include "transfer/block_hasher.h"
#include "transfer/byte_range.h"
#include "transfer/digests.h"

namespace vt::transfer {

std::optional<std::vector<std::string>> RangeChecksums(const std::string& path, std::int64_t start,
                                                       std::int64_t count, Progform& progress,
                                                       forms::UiServices& ui) {
    BlockHasher hasher({kAllDigests.begin(), kAllDigests.end()});
    auto in = files::ByteStream::OpenTextFile(path);
    in->Skip(start);
    HashBytes(*in, nullptr, count, hasher, progress, ui);
    // Called after a Cancel too; the values then cover only part of the run and are dropped below.
    std::vector<std::string> values = hasher.finishAll();
    in->Close();
    if (progress.Break) return std::nullopt;
    return values;
}

}  // namespace vt::transfer
