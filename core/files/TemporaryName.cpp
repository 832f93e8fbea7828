#include "files/TemporaryName.h"

#include "base/Utf8.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>

namespace qm {
namespace {

// Lower-case letters only: Windows does not tell capitals from small letters.
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomLetters = 6;
constexpr std::string_view kSuffix = ".tmp";

} // namespace

std::string TemporaryName(std::string_view name)
{
    static std::mt19937_64 generator{
        std::random_device{}() ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    const std::size_t cut = Utf8CharacterStart(name, std::min(name.size(), kMaxTemporaryStem));
    std::string result = "." + std::string(name.substr(0, cut)) + ".";
    for (std::size_t i = 0; i < kRandomLetters; ++i)
        result += kLetters[pick(generator)];
    return result + std::string(kSuffix);
}

bool IsTemporaryNameOf(std::string_view candidate, std::string_view name)
{
    if (name.empty() || name.size() > kMaxTemporaryStem)
        return false;
    const std::size_t stem = 1 + name.size() + 1; // "." + name + "."
    if (candidate.size() != stem + kRandomLetters + kSuffix.size() || candidate.front() != '.' ||
        candidate.substr(1, name.size()) != name || candidate[stem - 1] != '.' ||
        candidate.substr(stem + kRandomLetters) != kSuffix)
        return false;
    const std::string_view letters = candidate.substr(stem, kRandomLetters);
    return std::all_of(letters.begin(), letters.end(),
                       [](char c) { return kLetters.find(c) != std::string_view::npos; });
}

} // namespace qm
