#include "format/IniFile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using qm::IniFile;

namespace {

// --- Reading ---------------------------------------------------------------

struct ReadCase {
    // Becomes part of the test name through the lambda at the end of the table, so it must be
    // unique there and hold only letters, digits and underscores.
    const char* label;
    const char* text;
    const char* section;
    const char* key;
    // An empty string is not the same as nullopt: for "gxtfile=" Has must be true and Read must
    // give "" instead of the default.
    std::optional<std::string> value; // nullopt: the key is not there
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ReadCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.label;
}

class IniReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniReadTest, FindsTheValueLikeTheProfileFunctions)
{
    const ReadCase& c = GetParam();
    const IniFile ini(c.text);
    // A missing key must make Has false and Read return the caller's default. No row has
    // "<default>" as its value, so a default returned by mistake cannot pass for a hit.
    EXPECT_EQ(ini.Has(c.section, c.key), c.value.has_value());
    EXPECT_EQ(ini.Read(c.section, c.key, "<default>"), c.value.value_or("<default>"));
}

// Only the first '=' splits a line, and ';' opens a comment only at the front of one, so the path
// with "x=y;z" is read whole. Blanks inside a matching pair of quotes survive, while unmatched
// quotes belong to the value. A byte order mark is skipped only at the very start: in front of a
// later "[SETTINGS]" it keeps that line from being a header, and offset is not found.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniReadTest,
    ::testing::Values(
        ReadCase{"Plain", "[SETTINGS]\ngxtfile=a.gxt\noffset=5\n", "SETTINGS", "offset", "5"},
        ReadCase{"CaseOfNames", "[Settings]\nOFFSET=5\n", "SETTINGS", "Offset", "5"},
        ReadCase{"BlanksAroundNames", "  [ SETTINGS ]  \n\t offset \t= 5\n", "SETTINGS", "offset", "5"},
        ReadCase{"BlanksAroundValue", "[SETTINGS]\noffset= \t5 \t\n", "SETTINGS", "offset", "5"},
        ReadCase{"CrLf", "[SETTINGS]\r\ngxtfile=a.gxt\r\noffset=5\r\n", "SETTINGS", "gxtfile", "a.gxt"},
        ReadCase{"NoFinalLineEnd", "[SETTINGS]\noffset=5", "SETTINGS", "offset", "5"},
        ReadCase{"PathAsItStands", "[SETTINGS]\ngxtfile=C:\\Program Files\\x=y;z\\a b.gxt\n", "SETTINGS", "gxtfile",
                 "C:\\Program Files\\x=y;z\\a b.gxt"},
        ReadCase{"DoubleQuotesStripped", "[SETTINGS]\ngxtfile=\" a.gxt \"\n", "SETTINGS", "gxtfile", " a.gxt "},
        ReadCase{"SingleQuotesStripped", "[SETTINGS]\ngxtfile='a.gxt'\n", "SETTINGS", "gxtfile", "a.gxt"},
        ReadCase{"UnmatchedQuotesKept", "[SETTINGS]\ngxtfile=\"a.gxt'\n", "SETTINGS", "gxtfile", "\"a.gxt'"},
        ReadCase{"EmptyValue", "[SETTINGS]\ngxtfile=\n", "SETTINGS", "gxtfile", ""},
        ReadCase{"FirstOfTwoKeys", "[SETTINGS]\noffset=1\noffset=2\n", "SETTINGS", "offset", "1"},
        ReadCase{"FirstOfTwoSections", "[SETTINGS]\noffset=1\n[SETTINGS]\noffset=2\n", "SETTINGS", "offset", "1"},
        ReadCase{"OtherSectionsAround", "[A]\noffset=1\n[SETTINGS]\noffset=2\n[B]\noffset=3\n", "SETTINGS", "offset",
                 "2"},
        ReadCase{"MissingSection", "[OTHER]\noffset=1\n", "SETTINGS", "offset", std::nullopt},
        ReadCase{"MissingKey", "[SETTINGS]\ngxtfile=a\n[OTHER]\noffset=1\n", "SETTINGS", "offset", std::nullopt},
        ReadCase{"KeyBeforeAnySection", "offset=1\n[SETTINGS]\n", "SETTINGS", "offset", std::nullopt},
        ReadCase{"CommentedOut", "[SETTINGS]\n;offset=1\n  ; offset=2\n", "SETTINGS", "offset", std::nullopt},
        ReadCase{"LineWithoutEquals", "[SETTINGS]\noffset\noffset=7\n", "SETTINGS", "offset", "7"},
        ReadCase{"PrefixIsNoMatch", "[SETTINGS]\noffsets=1\n[SETTINGS2]\noffset=2\n", "SETTINGS", "offset",
                 std::nullopt},
        ReadCase{"EmptyFile", "", "SETTINGS", "offset", std::nullopt},
        ReadCase{"ByteOrderMarkBeforeTheSection", "\xEF\xBB\xBF[SETTINGS]\r\noffset=5\r\n", "SETTINGS", "offset", "5"},
        ReadCase{"ByteOrderMarkBeforeAKey", "\xEF\xBB\xBFoffset=1\n[SETTINGS]\n", "SETTINGS", "offset", std::nullopt},
        ReadCase{"ByteOrderMarkOnlyCountsAtTheStart", "[A]\n\xEF\xBB\xBF[SETTINGS]\noffset=5\n", "SETTINGS", "offset",
                 std::nullopt},
        ReadCase{"ByteOrderMarkOnly", "\xEF\xBB\xBF", "SETTINGS", "offset", std::nullopt}),
    [](const auto& row) { return std::string(row.param.label); });

// --- Writing keeps every other byte ----------------------------------------

struct WriteCase {
    const char* label;
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    // The whole text, not just the changed line, so a byte altered anywhere else fails the row.
    const char* after;
};

void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << c.label;
}

class IniWriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(IniWriteTest, ChangesOnlyWhatItMust)
{
    const WriteCase& c = GetParam();
    IniFile ini(c.before);
    ini.Write(c.section, c.key, c.value);
    EXPECT_EQ(ini.Text(), c.after);
}

// A replaced value keeps the key's spelling and the blanks before the value but loses those after
// it: "GxtFile = old\t" becomes "GxtFile = new". A new key goes right after the section's last
// entry, ahead of the blank lines and comments that lead to the next section. Added lines use the
// line end already found in the text, and a last line without one gets it first. A value is cut at
// its first line break, so "b.gxt\n[EVIL]\nx=1" stores b.gxt and adds no section.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniWriteTest,
    ::testing::Values(WriteCase{"ReplaceKeepsSpellingBlanksAndLineEnd", "[Settings]\r\nGxtFile = old\t\r\nnext=1\r\n",
                                "SETTINGS", "gxtfile", "new", "[Settings]\r\nGxtFile = new\r\nnext=1\r\n"},
                      WriteCase{"ReplaceOnLastLineWithoutLineEnd", "[SETTINGS]\noffset=1", "SETTINGS", "offset", "-1",
                                "[SETTINGS]\noffset=-1"},
                      WriteCase{"MissingKeyGoesAfterTheLastEntry",
                                "[SETTINGS]\r\ngxtfile=a\r\n\r\n; next\r\n[OTHER]\r\nx=1\r\n", "SETTINGS", "offset",
                                "5", "[SETTINGS]\r\ngxtfile=a\r\noffset=5\r\n\r\n; next\r\n[OTHER]\r\nx=1\r\n"},
                      WriteCase{"MissingKeyInEmptySection", "[SETTINGS]\n\n[OTHER]\n", "SETTINGS", "offset", "5",
                                "[SETTINGS]\noffset=5\n\n[OTHER]\n"},
                      WriteCase{"MissingKeyAtEndWithoutLineEnd", "[SETTINGS]\r\ngxtfile=a", "SETTINGS", "offset", "5",
                                "[SETTINGS]\r\ngxtfile=a\r\noffset=5\r\n"},
                      WriteCase{"MissingSectionAppended", "; mine\r\n[OTHER]\r\nx=1\r\n", "SETTINGS", "offset", "5",
                                "; mine\r\n[OTHER]\r\nx=1\r\n[SETTINGS]\r\noffset=5\r\n"},
                      WriteCase{"MissingSectionAfterTextWithoutLineEnd", "[OTHER]\nx=1", "SETTINGS", "offset", "5",
                                "[OTHER]\nx=1\n[SETTINGS]\noffset=5\n"},
                      WriteCase{"QuotedWhenBlanksAtTheEnds", "[SETTINGS]\ngxtfile=a\n", "SETTINGS", "gxtfile", " a b ",
                                "[SETTINGS]\ngxtfile=\" a b \"\n"},
                      WriteCase{"LineBreakEndsTheValue", "[SETTINGS]\ngxtfile=a\n", "SETTINGS", "gxtfile",
                                "b.gxt\n[EVIL]\nx=1", "[SETTINGS]\ngxtfile=b.gxt\n"},
                      WriteCase{"ByteOrderMarkKeptOnReplace", "\xEF\xBB\xBF[SETTINGS]\r\noffset=1\r\n", "SETTINGS",
                                "offset", "2", "\xEF\xBB\xBF[SETTINGS]\r\noffset=2\r\n"},
                      WriteCase{"ByteOrderMarkKeptOnNewKey", "\xEF\xBB\xBF[SETTINGS]\n", "SETTINGS", "offset", "2",
                                "\xEF\xBB\xBF[SETTINGS]\noffset=2\n"},
                      WriteCase{"ByteOrderMarkKeptOnNewSection", "\xEF\xBB\xBF[A]\nx=1", "SETTINGS", "offset", "2",
                                "\xEF\xBB\xBF[A]\nx=1\n[SETTINGS]\noffset=2\n"}),
    [](const auto& row) { return std::string(row.param.label); });

// The second write has to work on the text the first one left. offset is replaced in place
// although its section and key differ in case, while gxtfile is new and lands after lang=en. The
// same key names in [Window] and [Tools] must not be touched.
TEST(IniFile, WritingBothKeysIntoARichFileKeepsEveryOtherByte)
{
    const std::string before =
        "; Quillmark settings\r\n"
        "\r\n"
        "[Window]\r\n"
        "left=10\r\n"
        "offset=999\r\n"
        "\r\n"
        "[settings]\r\n"
        "  Offset = 0x2D6770\r\n"
        "note without equals\r\n"
        "lang=en\r\n"
        "\r\n"
        "; tools\r\n"
        "[Tools]\r\n"
        "gxtfile=keep me\r\n";
    IniFile ini(before);
    ini.Write("SETTINGS", "gxtfile", "D:\\Game\\Text\\texts.gxt");
    ini.Write("SETTINGS", "offset", "-1");
    EXPECT_EQ(ini.Text(),
              "; Quillmark settings\r\n"
              "\r\n"
              "[Window]\r\n"
              "left=10\r\n"
              "offset=999\r\n"
              "\r\n"
              "[settings]\r\n"
              "  Offset = -1\r\n"
              "note without equals\r\n"
              "lang=en\r\n"
              "gxtfile=D:\\Game\\Text\\texts.gxt\r\n"
              "\r\n"
              "; tools\r\n"
              "[Tools]\r\n"
              "gxtfile=keep me\r\n");
}

// With no text to copy a line end from, Write falls back on the platform's own. The second call
// must find the section made by the first and not append another.
TEST(IniFile, NewFileUsesThePlatformsLineEnd)
{
    IniFile ini;
    ini.Write("SETTINGS", "gxtfile", "D:\\Game\\Text\\texts.gxt");
    ini.Write("SETTINGS", "offset", "2975600");
#ifdef _WIN32
    EXPECT_EQ(ini.Text(), "[SETTINGS]\r\ngxtfile=D:\\Game\\Text\\texts.gxt\r\noffset=2975600\r\n");
#else
    EXPECT_EQ(ini.Text(), "[SETTINGS]\ngxtfile=D:\\Game\\Text\\texts.gxt\noffset=2975600\n");
#endif
}

// --- Values read back as they were written ---------------------------------

class IniRoundTripTest : public ::testing::TestWithParam<const char*> {};

TEST_P(IniRoundTripTest, ValueReadsBackUnchanged)
{
    const std::string value = GetParam();
    // The empty start makes Write create section and key; the other one makes it replace an
    // existing value.
    for (const char* start : {"", "[SETTINGS]\r\ngxtfile=old\r\n[B]\r\nx=1\r\n"}) {
        IniFile ini(start);
        ini.Write("SETTINGS", "gxtfile", value);
        // Guards the line structure: if the value of gxtfile ran into the next line or was taken
        // for a header, offset would not read back as 1.
        ini.Write("SETTINGS", "offset", "1");
        // A new object parses the text, so the value must survive in the bytes and not just in the
        // memory of ini.
        const IniFile reread(ini.Text());
        EXPECT_EQ(reread.Read("SETTINGS", "gxtfile", "<default>"), value) << "in " << ini.Text();
        EXPECT_EQ(reread.Read("SETTINGS", "offset", "<default>"), "1");
    }
}

// Written bare, several of these would come back changed, since Read trims outer blanks and strips
// a matching pair of quotes. The lone quote must not count as both ends of a pair. "[SETTINGS]"
// and "; not a comment" stand after the '=' and so remain plain values.
INSTANTIATE_TEST_SUITE_P(Values, IniRoundTripTest,
                         ::testing::Values("", "D:\\Game\\Text\\texts.gxt", "C:\\Program Files\\My Game\\a.gxt",
                                           "/home/user/a=b;c#d.gxt", " leading", "trailing\t", "  ", "\"quoted\"",
                                           "'single'", "\"", "a\"", "\"a", "[SETTINGS]", "; not a comment"));

} // namespace
