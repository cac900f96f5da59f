#include "files/temporary_names.h"

#include <random>

namespace vt::files {

namespace {

constexpr const char* kWriting = ".vtw";
constexpr const char* kComplete = ".vtc";
constexpr const char* kCopying = ".vti";
constexpr std::size_t kHashDigits = 4, kRandomDigits = 6;

// Fresh entropy for every token (so a forked process never repeats its parent's),
// unless a test seeded a repeatable sequence.
std::optional<std::mt19937>& Seeded() {
    static std::optional<std::mt19937> seeded;
    return seeded;
}

std::string NameHash(const std::string& name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // Takes the low 16 bits, last digit first: a hash ending in 12ab gives "ba21".
    for (std::size_t i = 0; i < kHashDigits; ++i) out += kHex[(h >> (4 * i)) & 0xf];
    return out;
}

// NAME cut to at most room bytes, never inside a UTF-8 sequence.
std::string Cut(const std::string& name, std::int64_t room) {
    if (room <= 0) return {};
    auto n = static_cast<std::size_t>(room);
    if (name.size() <= n) return name;
    while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
    return name.substr(0, n);
}

}  // namespace

std::string TemporaryName(const std::string& name, const std::string& token, bool complete,
                          std::int64_t maxName) {
    return TemporaryName(name, token, complete ? TemporaryState::Complete : TemporaryState::Writing,
                         maxName);
}

std::string TemporaryName(const std::string& name, const std::string& token, TemporaryState state,
                          std::int64_t maxName) {
    // Built by appending: gcc 12's -O3 mistakes "." + a temporary for an overlapping copy.
    std::string temporary = ".";
    temporary += Cut(name, maxName - kTemporaryNameExtra);
    temporary += '.';
    temporary += token;
    temporary += kWriting;
    return InState(temporary, state);
}

std::string NewTemporaryToken(const std::string& name) {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Both bounds are included: sizeof counts 36 characters and the NUL, so the last index is 35.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
    std::string token = NameHash(name);
    if (Seeded()) {
        for (std::size_t i = 0; i < kRandomDigits; ++i) token += kAlphabet[pick(*Seeded())];
    } else {
        std::random_device entropy;
        for (std::size_t i = 0; i < kRandomDigits; ++i) token += kAlphabet[pick(entropy)];
    }
    return token;
}

std::optional<bool> TemporaryNameOf(const std::string& entry, const std::string& name,
                                    std::int64_t maxName) {
    const std::optional<TemporaryState> state = TemporaryStateOf(entry, name, maxName);
    if (!state) return std::nullopt;
    return *state != TemporaryState::Writing;
}

std::string InState(const std::string& temporary, TemporaryState state) {
    const std::size_t suffix = 4;
    if (temporary.size() < suffix) return temporary;
    return temporary.substr(0, temporary.size() - suffix) +
           (state == TemporaryState::Copying    ? kCopying
            : state == TemporaryState::Complete ? kComplete
                                                : kWriting);
}

std::optional<TemporaryState> TemporaryStateOf(const std::string& entry, const std::string& name,
                                               std::int64_t maxName) {
    std::string head = ".";
    head += Cut(name, maxName - kTemporaryNameExtra);
    head += '.';
    head += NameHash(name);
    const std::size_t tail = 4;
    if (entry.size() != head.size() + kRandomDigits + tail || entry.compare(0, head.size(), head))
        return std::nullopt;
    for (std::size_t i = head.size(); i < head.size() + kRandomDigits; ++i) {
        const char c = entry[i];
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return std::nullopt;
    }
    const std::string suffix = entry.substr(entry.size() - tail);
    if (suffix == kComplete) return TemporaryState::Complete;
    if (suffix == kCopying) return TemporaryState::Copying;
    if (suffix == kWriting) return TemporaryState::Writing;
    return std::nullopt;
}

// Without a seed, tokens go back to system entropy.
void SeedTemporaryTokens(std::optional<unsigned> seed) {
    if (seed) {
        Seeded().emplace(*seed);
    } else {
        Seeded().reset();
    }
}

}  // namespace vt::files
