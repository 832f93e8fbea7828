#include "format/KeyHashIndex.h"

#include "format/KeyEntries.h"

#include <array>
#include <cstring>

namespace qm {
namespace {

constexpr std::uint32_t kPositionMask = 0x00FFFFFF;
constexpr std::uint32_t kUsed = 0x80000000;
constexpr int kTagShift = 24;
static_assert(kMaxKeyEntries - 1 <= kPositionMask, "a position of the largest key index fits in a slot");

[[nodiscard]] std::uint64_t KeyWord(const TextKey& key)
{
    std::uint64_t word = 0;
    std::memcpy(&word, key.bytes.data(), sizeof word);
    return word;
}

// Every bit of the key reaches every bit of the hash (the finalizer of
// SplitMix64): keys of a game's file differ in one or two characters.
[[nodiscard]] std::uint64_t Mix(std::uint64_t x)
{
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ULL;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBULL;
    x ^= x >> 31;
    return x;
}

// Asks for the memory at address to be brought into the cache, where the compiler can.
void Prefetch(const void* address)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

[[nodiscard]] std::uint32_t Tag(std::uint64_t hash)
{
    return kUsed | (static_cast<std::uint32_t>(hash & 0x7F) << kTagShift);
}

} // namespace

std::size_t KeyHashIndex::Home(std::uint64_t hash) const
{
    // The high 32 bits of the hash scaled to the table's size.
    return static_cast<std::size_t>(((hash >> 32) * slots_.size()) >> 32);
}

void KeyHashIndex::Clear()
{
    slots_.clear();
    slots_.shrink_to_fit();
}

void KeyHashIndex::Build(const GxtKeyEntry* entries, std::size_t count)
{
    Clear();
    if (count == 0)
        return;
    // At most two thirds full: a probe or two for a key that is there, a
    // few for one that is not.
    slots_.assign(count + count / 2 + 1, 0);
    const std::size_t size = slots_.size();
    // A large table does not fit in the processor's caches, and each key
    // lands in a slot of its own anywhere in it: the slots of the keys a
    // little further on are fetched while this one goes in, so that the
    // waits for memory overlap instead of following one another.
    constexpr std::size_t kAhead = 16;
    std::array<std::uint64_t, kAhead> hashes{};
    const auto hashOf = [entries](std::size_t i) { return Mix(KeyWord(entries[i].key)); };
    for (std::size_t i = 0; i < count && i < kAhead; ++i) {
        hashes[i] = hashOf(i);
        Prefetch(&slots_[Home(hashes[i])]);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t hash = hashes[i % kAhead];
        if (i + kAhead < count) {
            hashes[i % kAhead] = hashOf(i + kAhead);
            Prefetch(&slots_[Home(hashes[i % kAhead])]);
        }
        const std::uint64_t word = KeyWord(entries[i].key);
        const std::uint32_t tag = Tag(hash);
        std::size_t slot = Home(hash);
        for (;;) {
            const std::uint32_t held = slots_[slot];
            if (held == 0) {
                slots_[slot] = tag | static_cast<std::uint32_t>(i);
                break;
            }
            // A key seen before keeps its first position.
            if ((held & ~kPositionMask) == tag && KeyWord(entries[held & kPositionMask].key) == word)
                break;
            slot = slot + 1 == size ? 0 : slot + 1;
        }
    }
}

std::int32_t KeyHashIndex::Find(const GxtKeyEntry* entries, const TextKey& key) const
{
    if (slots_.empty())
        return -1;
    const std::uint64_t word = KeyWord(key);
    const std::uint64_t hash = Mix(word);
    const std::uint32_t tag = Tag(hash);
    const std::size_t size = slots_.size();
    std::size_t slot = Home(hash);
    for (;;) {
        const std::uint32_t held = slots_[slot];
        if (held == 0)
            return -1;
        if ((held & ~kPositionMask) == tag) {
            const std::uint32_t position = held & kPositionMask;
            if (KeyWord(entries[position].key) == word)
                return static_cast<std::int32_t>(position);
        }
        slot = slot + 1 == size ? 0 : slot + 1;
    }
}

} // namespace qm
