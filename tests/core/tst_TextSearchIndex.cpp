// Find Text's index: which entries a query finds, and in which order.

#include "GxtBuilder.h"
#include "TempDir.h"
#include "format/GxtTextTable.h"
#include "search/TextFolding.h"
#include "search/TextSearchIndex.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using qm::GxtTextTable;
using qm::LoadOutcome;
using qm::TextKey;
using qm::TextSearchIndex;
using qm::fixtures::GxtBuilder;
using qm::fixtures::TextUnits;
using qm::fixtures::Units;

// --- folding a query ------------------------------------------------------------------

struct FoldCase {
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores
    // and must be unique in its list.
    const char* name;
    std::string query; // UTF-8
    // No value means that the query cannot be folded at all; an empty list means a valid query
    // without words.
    std::optional<std::vector<std::string>> words;
};

void PrintTo(const FoldCase& c, std::ostream* os)
{
    *os << c.name;
}

class FoldedWordsTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(FoldedWordsTest, Words)
{
    EXPECT_EQ(qm::FoldedWords(GetParam().query), GetParam().words);
}

using Words = std::vector<std::string>;

// Some literals are split because a hex escape swallows every hex digit after it: "\x89cran" would
// take the c as well. C4 9B is U+011B, a letter that Windows-1252 lacks. C9 alone is É in
// Windows-1252 but starts an incomplete UTF-8 sequence here. C0 A0 spells the space, 0x20, in two
// bytes where UTF-8 allows only one.
INSTANTIATE_TEST_SUITE_P(
    TextFolding, FoldedWordsTest,
    ::testing::Values(FoldCase{"Empty", "", Words{}}, FoldCase{"OnlySpaces", "  \t ", Words{}},
                      FoldCase{"LowerCase", "Resume GAME", Words{"resume", "game"}},
                      FoldCase{"RunsOfSpacesAndTabs", "  main\t\tmenu  ", Words{"main", "menu"}},
                      FoldCase{"AccentsDropped",
                               "\xC3\x89"
                               "cran \xC3\xA0 \xC3\xB1u \xC3\xBC",
                               Words{"ecran", "a", "nu", "u"}},
                      FoldCase{"EszettToSs",
                               "Stra\xC3\x9F"
                               "e",
                               Words{"strasse"}},
                      FoldCase{"TwoLetterSigns", "\xC3\x86 \xC5\x93 \xC3\xBE", Words{"ae", "oe", "th"}},
                      FoldCase{"HighTableLetters", "\xC5\xA0\xC5\xBD\xC5\xB8", Words{"szy"}},
                      FoldCase{"CurlyQuotesAndDashes", "don\xE2\x80\x99t \xE2\x80\x93", Words{"don't", "-"}},
                      FoldCase{"NoBreakSpaceSplits",
                               "a\xC2\xA0"
                               "b",
                               Words{"a", "b"}},
                      FoldCase{"PunctuationKept", "Save?", Words{"save?"}},
                      FoldCase{"NotInWindows1252", "\xC4\x9B", std::nullopt},
                      FoldCase{"NotUtf8",
                               "\xC9"
                               "cran",
                               std::nullopt},
                      FoldCase{"OverlongUtf8", "\xC0\xA0", std::nullopt}, FoldCase{"CutUtf8", "ab\xC3", std::nullopt}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(TextFolding, EveryByteFoldsToAtMostThreeCharactersWithoutControlsOrCapitals)
{
    // An int counter, because a std::uint8_t would wrap from 255 to 0 and the loop would never
    // end.
    for (int b = 0; b < 256; ++b) {
        const std::string_view folded = qm::FoldedByte(static_cast<std::uint8_t>(b));
        EXPECT_GE(folded.size(), 1u) << b;
        EXPECT_LE(folded.size(), 3u) << b;
        for (const char c : folded) {
            // Where plain char is signed, bytes from 0x80 up are negative and would fail the
            // comparison without the cast.
            EXPECT_GE(static_cast<unsigned char>(c), 0x20) << b;
            EXPECT_FALSE(c >= 'A' && c <= 'Z') << b;
        }
    }
}

// --- searching -------------------------------------------------------------------------

// Game codes: 0x87 is É and 0x96 is ß in the texts of the file.
const TextUnits kEcran{0x87, 'c', 'r', 'a', 'n', ' ', 'p', 'r', 'i', 'n', 'c', 'i', 'p', 'a', 'l'};
const TextUnits kStrasse{'S', 't', 'r', 'a', 0x96, 'e'};

// The entries of the small file, in index order; the label tells the two DUP entries apart.
struct Row {
    // Used only in the expected results; the file gets key, which may repeat.
    const char* label;
    const char* key;
    TextUnits text;
};

// A row's position here must equal its entry number in the loaded table, because Labels turns
// numbers back into rows by position. The keys are deliberately unsorted, so index order and key
// order differ. A new row belongs at the end, and its label must also be added to kKeyOrder.
const std::vector<Row> kRows = {
    {"RESUME", "RESUME", Units("Resume Game")}, // 0
    {"FEM_MM", "FEM_MM", Units("Main Menu")},   // 1
    {"MAIN", "MAIN", Units("Start")},           // 2
    {"FEM_ECR", "FEM_ECR", kEcran},             // 3
    {"MAINOPT", "MAINOPT", Units("Options")},   // 4
    {"DE_ST", "DE_ST", kStrasse},               // 5
    {"DUP#6", "DUP", Units("First copy")},      // 6
    {"AMAIN", "AMAIN", Units("Other")},         // 7
    {"DUP#8", "DUP", Units("Second copy")},     // 8
    {"EMPTY", "EMPTY", Units("")},              // 9
    {"QUIT", "QUIT", Units("Quit Game")},       // 10
    {"fem_low", "fem_low", Units("lower")},     // 11
    {"XAB", "XAB", Units("Cat")},               // 12
};

struct QueryCase {
    const char* name;
    std::string query; // UTF-8
    std::vector<std::string> labels;
};

void PrintTo(const QueryCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextSearchTest : public ::testing::TestWithParam<QueryCase> {
protected:
    // Runs once for all the queries: the rows are written to a real GXT file, loaded, and indexed.
    // The index is built from the table, so it is made last.
    static void SetUpTestSuite()
    {
        dir_ = new qm::fixtures::TempDir;
        GxtBuilder gxt;
        for (const Row& row : kRows)
            gxt.Add(TextKey::FromName(row.key), row.text);
        gxt.WriteTo(dir_->Path("find.gxt"));
        table_ = new GxtTextTable(qm::FileSystem::Native());
        // A failed ASSERT leaves this function at once, with index_ still null; deleting a null
        // pointer in the teardown does nothing.
        ASSERT_EQ(table_->Load(dir_->Path("find.gxt")).outcome, LoadOutcome::Loaded);
        index_ = new TextSearchIndex(*table_, qm::Progress::Unwatched());
    }
    // Deletes in the reverse order of creation, so the table outlives the index built from it and
    // the folder goes last.
    static void TearDownTestSuite()
    {
        delete index_;
        delete table_;
        delete dir_;
    }

    // An entry number beyond the rows becomes "?", so a wrong result fails the comparison instead
    // of reading outside kRows.
    static std::vector<std::string> Labels(const std::vector<std::uint32_t>& entries)
    {
        std::vector<std::string> labels;
        labels.reserve(entries.size());
        for (const std::uint32_t entry : entries)
            labels.emplace_back(entry < kRows.size() ? kRows[entry].label : "?");
        return labels;
    }

    static inline qm::fixtures::TempDir* dir_ = nullptr;
    static inline GxtTextTable* table_ = nullptr;
    static inline TextSearchIndex* index_ = nullptr;
};

TEST_P(TextSearchTest, FindsTheseRowsInThisOrder)
{
    EXPECT_EQ(Labels(index_->Find(GetParam().query)), GetParam().labels);
}

// fem_low comes last because a small f (0x66) sorts after a capital X (0x58). The two DUP entries
// have equal keys and so stay in index order.
const std::vector<std::string> kKeyOrder = {"AMAIN", "DE_ST",   "DUP#6", "DUP#8",  "EMPTY", "FEM_ECR", "FEM_MM",
                                            "MAIN",  "MAINOPT", "QUIT",  "RESUME", "XAB",   "fem_low"};

// For "main", MAIN is the exact key and MAINOPT begins with it; AMAIN holds it further in and
// FEM_MM only in its text, Main Menu, so these two follow in key order. "bca" would match only if
// the key XAB and its text Cat were joined without a break. "first second" finds nothing because
// each word occurs in a different DUP entry.
INSTANTIATE_TEST_SUITE_P(
    TextSearch, TextSearchTest,
    ::testing::Values(
        // Empty: every entry, in key order (names byte by byte, capitals before small letters).
        QueryCase{"EmptyQueryShowsEveryKeyInKeyOrder", "", kKeyOrder},
        QueryCase{"SpacesAloneAreAnEmptyQuery", "   ", kKeyOrder},
        // The key equal to the query, then the keys that begin with it, then the rest.
        QueryCase{"ExactKeyThenPrefixThenTheRestInKeyOrder", "main", {"MAIN", "MAINOPT", "AMAIN", "FEM_MM"}},
        QueryCase{"KeyPrefixes", "fem", {"FEM_ECR", "FEM_MM", "fem_low"}},
        QueryCase{"KeyIgnoresCase", "FEM_LOW", {"fem_low"}}, QueryCase{"KeyWithEmptyText", "empty", {"EMPTY"}},
        QueryCase{"RepeatedKeyIsOneRowPerEntryInIndexOrder", "dup", {"DUP#6", "DUP#8"}},
        QueryCase{"ByText", "game", {"QUIT", "RESUME"}}, QueryCase{"PartOfAWord", "enu", {"FEM_MM"}},
        QueryCase{"TwoWordsMustBothOccur", "resume game", {"RESUME"}},
        QueryCase{"WordsInAnyOrder", "game quit", {"QUIT"}},
        QueryCase{"OneWordInTheKeyTheOtherInTheText", "dup second", {"DUP#8"}},
        QueryCase{"TwoWordsOfTheSameText", "main menu", {"FEM_MM"}},
        QueryCase{"WordsOfDifferentEntriesFindNothing", "first second", {}},
        QueryCase{"AccentsFoldedInTheText", "ecran", {"FEM_ECR"}},
        QueryCase{"AccentedQuery",
                  "\xC3\x89"
                  "CRAN princ",
                  {"FEM_ECR"}},
        QueryCase{"EszettAsSs", "strasse", {"DE_ST"}},
        QueryCase{"EszettTyped",
                  "stra\xC3\x9F"
                  "e",
                  {"DE_ST"}},
        QueryCase{"NoMatchAcrossTheKeyAndItsText", "bca", {}}, QueryCase{"NoMatch", "xyz", {}},
        QueryCase{"CharacterThatNoTextCanHold", "\xC4\x9B", {}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(TextSearch, EmptyKeyIndexFindsNothing)
{
    qm::fixtures::TempDir dir;
    GxtBuilder gxt;
    gxt.WriteTo(dir.Path("empty.gxt"));
    GxtTextTable table(qm::FileSystem::Native());
    ASSERT_EQ(table.Load(dir.Path("empty.gxt")).outcome, LoadOutcome::Loaded);
    const TextSearchIndex index(table, qm::Progress::Unwatched());
    // Even the empty query, which otherwise lists every entry, has nothing to list here.
    EXPECT_TRUE(index.Find("a").empty());
    EXPECT_TRUE(index.Find("").empty());
}

TEST(TextSearch, ManyMatchesKeepKeyOrderAndEveryEntry)
{
    // Keys written in reverse order; every text holds "x", every other one "even".
    qm::fixtures::TempDir dir;
    GxtBuilder gxt;
    constexpr int kCount = 3000;
    for (int i = kCount - 1; i >= 0; --i) {
        char name[16]; // room for any int, which GCC at -O1 cannot tell is below kCount
        std::snprintf(name, sizeof name, "K%05d", i);
        gxt.Add(name, i % 2 == 0 ? "x even" : "x odd");
    }
    gxt.WriteTo(dir.Path("many.gxt"));
    GxtTextTable table(qm::FileSystem::Native());
    ASSERT_EQ(table.Load(dir.Path("many.gxt")).outcome, LoadOutcome::Loaded);
    const TextSearchIndex index(table, qm::Progress::Unwatched());

    const std::vector<std::uint32_t> all = index.Find("x");
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kCount));
    for (std::size_t r = 0; r < all.size(); ++r)
        ASSERT_EQ(all[r], kCount - 1 - r) << "row " << r;
    const std::vector<std::uint32_t> even = index.Find("EVEN");
    ASSERT_EQ(even.size(), static_cast<std::size_t>(kCount / 2));
    EXPECT_EQ(table.Entries()[even.front()].key.Name(), "K00000");
    EXPECT_EQ(table.Entries()[even.back()].key.Name(), "K02998");
    EXPECT_EQ(index.Find("k01234"), std::vector<std::uint32_t>{kCount - 1 - 1234});
}

} // namespace
