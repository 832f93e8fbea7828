// The text form of a menu patch: what the writer produces, that the reader
// gives the same patch back, the liberties the reader takes (CR LF, a last
// line without its end, comments anywhere, either case of hexadecimal), and
// every rule it enforces, each refusal with its line.

#include "FaultyFileSystem.h"

#include "ExeBuilder.h"
#include "FileBytes.h"
#include "TempDir.h"
#include "patches/MenuPatch.h"
#include "patches/MenuPatchReader.h"
#include "patches/MenuPatchWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using qm::MenuPatch;
using qm::PatchFormatError;
using qm::RecordBytes;

namespace {

// Counts from 0, so the comments in a patch call this slot item 3.
constexpr int kTargetSlot = 2;

RecordBytes Before(int menu = 7)
{
    return qm::fixtures::SampleMenu(menu).Encode();
}

// Before(menu) with item 3's Target Menu 15.
RecordBytes After(int menu = 7)
{
    // One field differs from Before, so the patch has a single change to describe: for menu 7,
    // Target Menu 8 -> 15.
    qm::MenuScreenRecord record = qm::fixtures::SampleMenu(menu);
    record.items[kTargetSlot].targetMenu = 15;
    return record.Encode();
}

// Two lower-case digits per byte, the high half first, so 10 becomes 0a and the 226 bytes of a
// record give 452 digits.
std::string Hex(const RecordBytes& record)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const std::uint8_t b : record) {
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    return hex;
}

// A well-formed patch that changes menu 7, a line per entry.
std::vector<std::string> GoodLines()
{
    return {"Quillmark menu patch 1", "executable-size 4103635", "table-offset 2975600", "menu 7",
            "- " + Hex(Before()),     "+ " + Hex(After())};
}

// Puts eol between the lines, and after the last one unless lastEol is false. An empty entry gives
// an empty line.
std::string Joined(const std::vector<std::string>& lines, const std::string& eol = "\n", bool lastEol = true)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += lines[i] + (i + 1 < lines.size() || lastEol ? eol : "");
    return text;
}

// What GoodLines() must parse to, built without the reader so that it can serve as the expected
// value.
MenuPatch SevenToFifteen()
{
    MenuPatch patch;
    patch.executableSize = 4103635;
    patch.tableOffset = 2975600;
    patch.blocks.push_back(qm::PatchBlock{7, Before(), After()});
    return patch;
}

// Tests compare with EXPECT_TRUE(a == b) because gtest's templates look for operators in the
// namespaces of the arguments and would not find this one from EXPECT_EQ.
bool operator==(const MenuPatch& a, const MenuPatch& b)
{
    // std::equal is given both ends of both lists, so lists of different length are unequal and
    // neither is read past its end.
    return a.executableSize == b.executableSize && a.tableOffset == b.tableOffset &&
           std::equal(a.blocks.begin(), a.blocks.end(), b.blocks.begin(), b.blocks.end(),
                      [](const qm::PatchBlock& x, const qm::PatchBlock& y) {
                          return x.menu == y.menu && x.before == y.before && x.after == y.after;
                      });
}

} // namespace

// --- the writer ---------------------------------------------------------------------------

TEST(MenuPatchWriter, WritesTheCanonicalFormWithACommentPerChangedField)
{
    MenuPatch patch = SevenToFifteen();
    qm::MenuScreenRecord retitled = qm::fixtures::SampleMenu(19);
    // Two header fields change in one block, which gives two comment lines above one menu line.
    // The second of them already calls the menu by its new title, MYTTL.
    retitled.header.textKey = qm::TextKey::FromName("MYTTL");
    retitled.header.parentMenu = 3;
    patch.blocks.push_back(qm::PatchBlock{19, Before(19), retitled.Encode()});
    // A Windows-1252 text becomes UTF-8 in the comment.
    const qm::KeyText textOf = [](const qm::TextKey& key) {
        // E9 by itself is not valid UTF-8, and the reader refuses a comment that holds it, so the
        // writer has to convert the text. An empty text is left out together with its quotes, as
        // for MENU19.
        return key.Name() == "MYTTL" ? std::string("Caf\xE9") : std::string();
    };

    // Comments pad a menu number to two digits, while the menu line the reader parses does not.
    const std::string expected =
        "Quillmark menu patch 1\n"
        "executable-size 4103635\n"
        "table-offset 2975600\n"
        "# Menu 07 MENU07, item 3 (M07I02): Target Menu 8 -> 15\n"
        "menu 7\n"
        "- " +
        Hex(Before()) + "\n+ " + Hex(After()) +
        "\n"
        "# Menu 19: title MENU19 -> MYTTL \"Caf\xC3\xA9\"\n"
        "# Menu 19 MYTTL: Parent Menu 18 -> 3\n"
        "menu 19\n"
        "- " +
        Hex(Before(19)) + "\n+ " + Hex(retitled.Encode()) + "\n";
    // Compared as one string, so the order, the spacing, the case of the digits and the last line
    // end all count.
    EXPECT_EQ(qm::MenuPatchText(patch, textOf), expected);
}

TEST(MenuPatchWriter, WhatItWritesReadsBackAsTheSamePatch)
{
    qm::MenuTableBytes before{};
    qm::MenuTableBytes after{};
    for (int n = 0; n < qm::kMenuCount; ++n) {
        // The inner loop inverts the bits, which changes a byte whatever it holds. No record is
        // therefore equal before and after.
        before[static_cast<std::size_t>(n)] = Before(n);
        // Every record differs in every byte: the most a patch can hold.
        for (std::size_t i = 0; i < qm::kRecordSize; ++i)
            after[static_cast<std::size_t>(n)][i] = static_cast<std::uint8_t>(~before[static_cast<std::size_t>(n)][i]);
    }
    // The table takes 33 x 226 = 7458 bytes from 2975560 and so ends at 2983018, inside the size
    // given. A table that went past the end would be refused on reading.
    const MenuPatch patch = qm::MakeMenuPatch(4517331, 2975560, before, after);
    // One block per menu, the most a patch may have; a 34th is refused.
    ASSERT_EQ(patch.blocks.size(), 33u);
    // Texts of 256 control characters each make the longest comments there can be.
    const std::string text = qm::MenuPatchText(patch, [](const qm::TextKey&) { return std::string(256, '\x01'); });
    // The writer must keep within the reader's bounds. The size of the whole is checked here; a
    // comment line over 4096 bytes would make the parse below throw.
    EXPECT_LE(text.size(), qm::kMaxPatchSize);
    EXPECT_TRUE(qm::ParseMenuPatch(text) == patch);
}

// --- what the reader takes ---------------------------------------------------------------

struct AcceptedCase {
    const char* name;
    // A function and not a string, so a text is built when its test runs and the largest, 1 MiB,
    // is not held from the start.
    std::function<std::string()> text;
};

void PrintTo(const AcceptedCase& c, std::ostream* os)
{
    *os << c.name;
}

class AcceptedPatchTest : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedPatchTest, ReadsTheSamePatch)
{
    MenuPatch patch;
    // The patch is declared outside because ASSERT_NO_THROW puts its statement in a block of its
    // own.
    ASSERT_NO_THROW(patch = qm::ParseMenuPatch(GetParam().text()));
    // A liberty changes the text and not the patch, so one expected value serves the whole suite.
    EXPECT_TRUE(patch == SevenToFifteen());
}

INSTANTIATE_TEST_SUITE_P(
    Liberties, AcceptedPatchTest,
    ::testing::Values(AcceptedCase{"Canonical", [] { return Joined(GoodLines()); }},
                      AcceptedCase{"CrLf", [] { return Joined(GoodLines(), "\r\n"); }},
                      AcceptedCase{"LastLineWithoutEnd", [] { return Joined(GoodLines(), "\n", false); }},
                      // In a comment a CR is text like any other.
                      AcceptedCase{"CrInsideAComment",
                                   [] {
                                       std::vector<std::string> lines = GoodLines();
                                       // Goes in just above the menu line. A CR that no LF follows
                                       // does not end the line, so "two" still belongs to the
                                       // comment; read as a line of its own it would be refused.
                                       lines.insert(lines.begin() + 3, "# one\rtwo");
                                       return Joined(lines);
                                   }},
                      AcceptedCase{"UpperCaseHex",
                                   [] {
                                       std::vector<std::string> lines = GoodLines();
                                       // Only the record before is changed, so one patch holds
                                       // both cases of digit, and the sign has no upper case. The
                                       // cast matters because toupper is undefined for a negative
                                       // char.
                                       for (char& c : lines[4])
                                           c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                                       return Joined(lines);
                                   }},
                      AcceptedCase{
                          "CommentsAndEmptyLinesEverywhere",
                          [] {
                              std::vector<std::string> lines = GoodLines();
                              // The first line stays first, because even a comment above it is
                              // refused.
                              std::vector<std::string> spread{lines[0]};
                              // An empty line, a UTF-8 comment and a bare # go in before every
                              // later line, so they also stand between the two records of a block.
                              for (std::size_t i = 1; i < lines.size(); ++i)
                                  spread.insert(spread.end(), {"", "# \xC3\xA9t\xC3\xA9 \xE2\x82\xAC", "#", lines[i]});
                              spread.insert(spread.end(), {"", "# the end"});
                              return Joined(spread);
                          }},
                      AcceptedCase{"LongestLine",
                                   [] {
                                       std::vector<std::string> lines = GoodLines();
                                       // The # and 4095 more make exactly the 4096 bytes a line
                                       // may have. With CR LF as the line end this also shows that
                                       // the CR is not counted.
                                       lines.insert(lines.begin() + 3, "#" + std::string(qm::kMaxPatchLine - 1, 'x'));
                                       return Joined(lines, "\r\n");
                                   }},
                      AcceptedCase{"LargestFile",
                                   [] {
                                       std::string text = Joined(GoodLines());
                                       const std::string line = "#" + std::string(1000, 'x') + "\n";
                                       // Adds whole lines of 1002 bytes while they fit, which
                                       // leaves fewer than 1002 bytes to fill.
                                       while (text.size() + line.size() <= qm::kMaxPatchSize)
                                           text += line;
                                       // Fills up to exactly kMaxPatchSize with one last comment
                                       // that has no line end. What is left is short enough to
                                       // keep within the bound of a line.
                                       if (text.size() < qm::kMaxPatchSize)
                                           text += "#" + std::string(qm::kMaxPatchSize - text.size() - 1, 'y');
                                       return text;
                                   }}),
    [](const auto& row) { return std::string(row.param.name); });

// --- what the reader refuses ---------------------------------------------------------------

struct MalformedCase {
    const char* name;
    std::function<std::string()> text;
    // The case with 0 also has a line far longer than a line may be, so the size of the file has
    // to be checked before its lines.
    std::size_t line;    // 0: the file as a whole
    // Searched for anywhere in the message, so a case gives just the words that tell its rule from
    // the others.
    const char* message; // part of what the error says
};

void PrintTo(const MalformedCase& c, std::ostream* os)
{
    *os << c.name;
}

// GoodLines() with line number `line` (from 1) replaced.
std::function<std::string()> With(std::size_t line, const std::string& text)
{
    // Captured by value, since the function runs after the arguments are gone. The line must be 1
    // to 6; it is turned into an index by taking 1 away.
    return [line, text] {
        std::vector<std::string> lines = GoodLines();
        lines[line - 1] = text;
        return Joined(lines);
    };
}

// GoodLines() with lines put in before line number `line`.
std::function<std::string()> Inserted(std::size_t line, const std::vector<std::string>& extra)
{
    return [line, extra] {
        std::vector<std::string> lines = GoodLines();
        // The first extra line gets the number given, so a case expects its error at that same
        // number.
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(line - 1), extra.begin(), extra.end());
        return Joined(lines);
    };
}

// The first count lines of GoodLines().
std::function<std::string()> Cut(std::size_t count)
{
    return [count] {
        std::vector<std::string> lines = GoodLines();
        lines.resize(count);
        return Joined(lines);
    };
}

// A block of menu n that changes its Target Menu.
std::vector<std::string> Block(int n)
{
    // Always three lines, which the line numbers in the cases built from Blocks count on.
    return {"menu " + std::to_string(n), "- " + Hex(Before(n)), "+ " + Hex(After(n))};
}

// Takes the menus as they are given, out of order or twice, because those are refusals to be
// tested.
std::function<std::string()> Blocks(const std::vector<int>& menus)
{
    return [menus] {
        std::vector<std::string> lines = GoodLines();
        lines.resize(3);
        for (const int n : menus) {
            const std::vector<std::string> block = Block(n);
            lines.insert(lines.end(), block.begin(), block.end());
        }
        return Joined(lines);
    };
}

class MalformedPatchTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedPatchTest, IsRefusedWithItsLine)
{
    // Caught by hand and not with EXPECT_THROW, because the line and the message are examined. An
    // exception of another type passes the handler and gtest fails the test.
    try {
        (void)qm::ParseMenuPatch(GetParam().text());
        // FAIL returns from the test and throws nothing, so the handler below does not run.
        FAIL() << "accepted";
    } catch (const PatchFormatError& error) {
        EXPECT_EQ(error.Line(), GetParam().line) << error.what();
        const std::string prefix = "line " + std::to_string(GetParam().line) + ": ";
        if (GetParam().line != 0) {
            // rfind with position 0 can match only at the start, so this asks whether the message
            // begins with the prefix.
            EXPECT_EQ(std::string(error.what()).rfind(prefix, 0), 0u) << error.what();
        }
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
}

const std::string kBefore = "- " + Hex(Before());
const std::string kAfter = "+ " + Hex(After());

INSTANTIATE_TEST_SUITE_P(
    Rules, MalformedPatchTest,
    ::testing::Values(
        // The first line.
        MalformedCase{"EmptyFile", [] { return std::string(); }, 1, "the file is empty"},
        MalformedCase{"ByteOrderMark", [] { return "\xEF\xBB\xBF" + Joined(GoodLines()); }, 1, "byte order mark"},
        MalformedCase{"OtherFirstLine", With(1, "Quillmark menu patch"), 1,
                      "expected \"Quillmark menu patch 1\", found \"Quillmark menu patch\""},
        MalformedCase{"LaterVersion", With(1, "Quillmark menu patch 2"), 1,
                      "version \"2\" of the menu patch format; this program reads version 1"},
        MalformedCase{"CommentFirst", [] { return "# hello\n" + Joined(GoodLines()); }, 1, "found \"# hello\""},
        MalformedCase{"LinesEndingInCrAlone", [] { return Joined(GoodLines(), "\r"); }, 1,
                      "lines end in CR only; the lines of a menu patch end in LF or in CR LF"},
        // Longer than a line may be, as one line: the line ends are what is wrong.
        MalformedCase{"ManyBlocksInLinesEndingInCrAlone",
                      [] {
                          // Header and five blocks come to 4653 bytes, while four blocks would be
                          // 3736 and stay under the 4096 of a line. With CR alone it is all one
                          // line, so the length rule is broken too, yet the CR must be what is
                          // reported.
                          std::string text = Blocks({0, 1, 2, 3, 4})();
                          std::replace(text.begin(), text.end(), '\n', '\r');
                          return text;
                      },
                      1, "lines end in CR only"},
        MalformedCase{"CrAloneFromTheSecondLineOn",
                      [] {
                          std::string text = Joined(GoodLines(), "\r");
                          text[std::string("Quillmark menu patch 1").size()] = '\n';
                          return text;
                      },
                      2, "lines end in CR only"},
        MalformedCase{"NulInTheFirstLine", With(1, std::string("Quillmark menu patch 1\0", 23)), 1,
                      "a NUL byte in column 23; a menu patch is text"},
        // The start of an ELF program: its eighth byte is the first NUL.
        MalformedCase{"BinaryFile", [] { return std::string("\x7F" "ELF\x02\x01\x01") + std::string(5000, '\0'); }, 1,
                      "a NUL byte in column 8"},
        // The header.
        MalformedCase{"NoExecutableSize", Cut(1), 2, "the patch ends here; expected \"executable-size N\""},
        MalformedCase{"KeywordMisspelt", With(2, "executable_size 4103635"), 2, "expected \"executable-size N\""},
        MalformedCase{"HeaderSwapped", With(2, "table-offset 2975600"), 2, "expected \"executable-size N\""},
        MalformedCase{"TwoSpaces", With(2, "executable-size  4103635"), 2, "is not a decimal number"},
        MalformedCase{"Tab", With(2, "executable-size\t4103635"), 2, "expected \"executable-size N\""},
        MalformedCase{"TrailingSpace", With(3, "table-offset 2975600 "), 3, "\"2975600 \" is not a decimal number"},
        MalformedCase{"Sign", With(2, "executable-size +4103635"), 2, "is not a decimal number"},
        MalformedCase{"LeadingZero", With(3, "table-offset 02975600"), 3, "leading zero"},
        MalformedCase{"HexadecimalOffset", With(3, "table-offset $2D6770"), 3, "is not a decimal number"},
        MalformedCase{"OffsetBeyond32Bits", With(3, "table-offset 4294967296"), 3,
                      "too large; it is at most 4294967295"},
        MalformedCase{"SizeBeyond64Bits", With(2, "executable-size 18446744073709551616"), 2,
                      "too large; it is at most 18446744073709551615"},
        MalformedCase{"TableBeyondTheSize", With(2, "executable-size 2983057"), 3,
                      "a menu table at offset 2975600 ends at byte 2983058, beyond the end of an executable of "
                      "2983057 bytes"},
        MalformedCase{"NoTableOffset", Cut(2), 3, "expected \"table-offset N\""},
        // The blocks.
        MalformedCase{"NoBlock", Cut(3), 4, "a patch changes at least one menu"},
        MalformedCase{"MenuBeyond32", With(4, "menu 33"), 4, "there is no menu 33; the menus are numbered 0 to 32"},
        MalformedCase{"MenuNegative", With(4, "menu -1"), 4, "is not a decimal number"},
        MalformedCase{"MenuHuge", With(4, "menu 99999999999"), 4, "too large"},
        MalformedCase{"MenusOutOfOrder", Blocks({19, 7}), 7, "menu 7 comes after menu 19"},
        MalformedCase{"MenuTwice", Blocks({7, 7}), 7, "a second block of menu 7"},
        MalformedCase{"ThirtyFourBlocks",
                      [] {
                          std::vector<int> menus;
                          menus.reserve(qm::kMenuCount + 1);
                          for (int n = 0; n < qm::kMenuCount; ++n)
                              menus.push_back(n);
                          // A second menu 0 after menu 32 is also out of order and a repeat, but
                          // the number of blocks is what has to be reported.
                          menus.push_back(0);
                          return Blocks(menus)();
                      },
                      4 + 33 * 3, "a block more than the table's 33 menus"},
        MalformedCase{"AfterBeforeBefore", With(5, kAfter), 5,
                      "expected \"- \" and the 452 hexadecimal digits of menu 7 before"},
        MalformedCase{"NoSpaceAfterSign", With(5, "-" + Hex(Before())), 5, "expected \"- \""},
        MalformedCase{"TwoSpacesAfterSign", With(6, "+  " + Hex(After())), 6, "column 3 holds no hexadecimal digit"},
        MalformedCase{"NotHex", With(6, "+ " + Hex(After()).replace(100, 1, "g")), 6,
                      "column 103 holds no hexadecimal"},
        MalformedCase{"ShortRecord", With(5, kBefore.substr(0, kBefore.size() - 2)), 5,
                      "expected 452 hexadecimal digits (the 226 bytes of a record) after \"- \", found 450"},
        MalformedCase{"LongRecord", With(6, kAfter + "00"), 6, "found 454"},
        MalformedCase{"SpacedBytes", With(5, "- " + Hex(Before()).insert(2, " ")), 5, "column 5"},
        MalformedCase{"EndsInsideBlock", Cut(5), 6,
                      "the patch ends here; expected \"+ \" and the 452 hexadecimal digits of menu 7 after"},
        MalformedCase{"BlockWithoutChange", With(6, "+ " + Hex(Before())), 6, "the block of menu 7 changes nothing"},
        MalformedCase{"BlankLineOfSpaces", Inserted(4, {"  "}), 4, "expected \"menu N\""},
        MalformedCase{"StrayText", [] { return Joined(GoodLines()) + "menu seven\n"; }, 7, "not a decimal number"},
        // The bounds and the encoding.
        MalformedCase{"LineTooLong",
                      [] {
                          std::vector<std::string> lines = GoodLines();
                          // The # and 4096 more are 4097 bytes, one too many. If the CR were
                          // counted, the message would say 4098.
                          lines.insert(lines.begin() + 3, "#" + std::string(qm::kMaxPatchLine, 'x'));
                          return Joined(lines, "\r\n");
                      },
                      4, "the line is 4097 bytes long; a line of a patch has at most 4096"},
        MalformedCase{"NotUtf8", Inserted(4, {"# caf\xE9"}), 4, "not UTF-8"},
        MalformedCase{"OverlongUtf8", Inserted(5, {"# \xC0\xAF"}), 5, "not UTF-8"},
        MalformedCase{"FileTooLarge", [] { return Joined(GoodLines()) + "#" + std::string(qm::kMaxPatchSize, 'x'); }, 0,
                      "a menu patch has at most 1048576 bytes"}),
    [](const auto& row) { return std::string(row.param.name); });

// --- from a file ---------------------------------------------------------------------------

class PatchFileTest : public ::testing::Test {
protected:
    // Must stay above path, which is built from it: members are initialised in the order of their
    // declaration.
    qm::fixtures::TempDir dir;
    // Stands in for the real file system and keeps the size of the largest transfer, by which a
    // test can tell whether a file was read.
    FaultyFileSystem fs;
    std::string path = dir.Path("menus.qmpatch");
};

TEST_F(PatchFileTest, ReadsThePatchInTheFile)
{
    qm::fixtures::WriteBytes(path, qm::MenuPatchText(SevenToFifteen()));
    EXPECT_TRUE(qm::ReadMenuPatch(fs, path) == SevenToFifteen());
}

TEST_F(PatchFileTest, RefusesALargeFileWithoutReadingIt)
{
    // The patch at the start is well formed. The added signs bring the file over the limit by the
    // length of that patch.
    qm::fixtures::WriteBytes(path, Joined(GoodLines()) + std::string(qm::kMaxPatchSize, '#'));
    try {
        (void)qm::ReadMenuPatch(fs, path);
        FAIL() << "accepted";
    } catch (const PatchFormatError& error) {
        EXPECT_EQ(error.Line(), 0u);
        // The number before these words depends on the length of GoodLines(), so it is left out of
        // the comparison.
        EXPECT_NE(std::string(error.what()).find("bytes long; a menu patch has at most 1048576 bytes"),
                  std::string::npos)
            << error.what();
    }
    // The refusal has to rest on the size of the file, before any of it is loaded.
    EXPECT_EQ(fs.largestTransfer, 0u) << "the file was read";
}

TEST_F(PatchFileTest, MissingFileIsAFileError)
{
    // Nothing has written this file. A file that cannot be opened gives a FileError, which keeps
    // it apart from the PatchFormatError of bad content.
    EXPECT_THROW((void)qm::ReadMenuPatch(fs, dir.Path("none.qmpatch")), qm::FileError);
}
