// Writes the seed corpora of the fuzz targets, made with the test fixture
// builders: quillmark-fuzz-seeds <folder> fills <folder>/<target>/.

#include "DemoData.h"
#include "ExeBuilder.h"
#include "FileBytes.h"
#include "GxtBuilder.h"
#include "format/MenuFormat.h"
#include "patches/MenuPatch.h"
#include "patches/MenuPatchWriter.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using qm::fixtures::GxtBuilder;

// Files are named by their place in the list, seed-0 first. An existing folder is accepted and its
// files of other names stay, so seeds of an earlier, longer list remain.
void WriteSeeds(const std::filesystem::path& folder, const std::vector<std::string>& seeds)
{
    std::filesystem::create_directories(folder);
    for (std::size_t i = 0; i < seeds.size(); ++i)
        qm::fixtures::WriteBytes((folder / ("seed-" + std::to_string(i))).string(), seeds[i]);
}

std::vector<std::string> GxtSeeds()
{
    std::vector<std::string> seeds;
    seeds.push_back(qm::fixtures::DemoGxt().Build());
    seeds.push_back(GxtBuilder().Build());
    // The length 3 keeps the NUL inside the key. Built from the bare literal, the string would end
    // after "A".
    seeds.push_back(
        GxtBuilder().Add("MENU", "Hello").Add("MENU", "Twice").Add(std::string("A\0B", 3), "Hidden").Build());
    seeds.push_back(GxtBuilder().Add("LONG", std::string(300, 'x')).SetKeyPadding(13).Build());
    seeds.push_back(GxtBuilder()
                        .SetTableEntries({{"MISC", 0u}, {"MAIN", std::nullopt}, {"AFTER", 4u}})
                        .Add("K1", "\x80\x9E\xB1\xB2")
                        .Build());
    seeds.push_back(GxtBuilder()
                        .Add("NOEND", "abc")
                        .Add(qm::fixtures::GxtEntry{qm::TextKey::FromName("FAR"), {}, 0xFFFFFFF0u, true})
                        .Build());
    seeds.push_back(GxtBuilder().Add("A", "x").OmitMain().Build());
    seeds.push_back(GxtBuilder().Add("A", "x").SetKeySizeField(0xFFFFFFFFu).Build());
    std::string cut = GxtBuilder().Add("CUT", "cut short").Build();
    // The last five bytes are dropped so that the file ends early. The subtraction needs a built
    // file of at least five bytes, or the size would wrap round.
    cut.resize(cut.size() - 5);
    seeds.push_back(cut);
    return seeds;
}

// Several seeds sit on either side of a limit in FuzzIntegerConversion's Reference. 2147483647 is
// accepted and 2147483648 is not; "$0000000FFFFFFFF" has eight digits that count and gives -1,
// while "$100000000" has nine and is refused. "FFFFFFFF" without a prefix is not decimal.
std::vector<std::string> IntegerSeeds()
{
    return {"29",
            " 29",
            "29 ",
            "$1D",
            "0x1d",
            "X1D",
            "x",
            "$",
            "0x",
            "+7",
            "-1",
            "-2147483648",
            "2147483647",
            "2147483648",
            "FFFFFFFF",
            "$FFFFFFFF",
            "$0000000FFFFFFFF",
            "$100000000",
            "007",
            "",
            "   ",
            "\t1",
            "1e3"};
}

std::vector<std::string> IniSeeds()
{
    // Joins the four parts in the order in which FuzzIniFile splits them. The NUL is added as a
    // char, since appending the literal "\0" would add nothing. No part but the last may hold a
    // NUL, or the later ones would shift.
    const auto seed = [](const std::string& text, const std::string& section, const std::string& key,
                         const std::string& value) { return text + '\0' + section + '\0' + key + '\0' + value; };
    // The cases are an empty file, a key that exists, names differing in case with a section that
    // occurs twice, lines ended by a lone CR, and a value containing a line break.
    return {
        seed("", "SETTINGS", "gxtfile", "C:\\Games\\american.gxt"),
        seed("[SETTINGS]\r\ngxtfile=a.gxt\r\noffset=2975600\r\n", "SETTINGS", "offset", "-1"),
        seed("; comment\n[Other]\nx=1\n\n[settings]\n  Offset = \"  7 \"\n[SETTINGS]\noffset=9", "SETTINGS", "OFFSET",
             " spaced "),
        seed("[SETTINGS]\rgxtfile='quoted'\r", "SETTINGS", "gxtfile", "'q'"),
        seed("no section line\nkey=value", "NEW", "key", "line\r\nbreak"),
    };
}

std::vector<std::string> RecordSeeds()
{
    std::vector<std::string> seeds;
    const std::string demo = qm::fixtures::DemoExe().TableBytes();
    // Three records in one seed make the target's loop run more than once; the seeds below hold
    // one record each.
    seeds.push_back(demo.substr(0, 3 * qm::kRecordSize));
    seeds.push_back(demo.substr(29 * qm::kRecordSize, qm::kRecordSize));
    qm::fixtures::ExeBuilder sample;
    sample.UseSampleTable();
    seeds.push_back(sample.TableBytes().substr(12 * qm::kRecordSize, qm::kRecordSize));
    // With every byte 0xFF, all flag bytes are nonzero and each signed byte reads as -1.
    seeds.push_back(std::string(qm::kRecordSize, '\xFF'));
    return seeds;
}

// Menus of the demo with their English and German texts, as the layout target reads them.
std::vector<std::string> LayoutSeeds()
{
    std::vector<std::string> seeds;
    const std::string table = qm::fixtures::DemoExe().TableBytes();
    for (const auto* texts : {&qm::fixtures::DemoTexts(), &qm::fixtures::DemoGermanTexts()}) {
        for (const int n : {0, 1, 2, 12, 24, 29}) {
            std::string seed(1, static_cast<char>(n));
            seed += table.substr(static_cast<std::size_t>(n) * qm::kRecordSize, qm::kRecordSize);
            for (const auto& [key, text] : *texts)
                seed += qm::fixtures::Windows1252FromUtf8(text) + '\0';
            seeds.push_back(seed);
        }
    }
    return seeds;
}

// Patches as the tool writes them, of the demo table, and a few near misses.
std::vector<std::string> PatchSeeds()
{
    const qm::fixtures::ExeBuilder demo = qm::fixtures::DemoExe();
    qm::MenuTableBytes before{};
    for (int n = 0; n < qm::kMenuCount; ++n)
        before[static_cast<std::size_t>(n)] = demo.Menu(n).Encode();
    // Builds the patch text for the given menus. Each call starts from a fresh copy of before, so
    // the patches do not add up, and only the listed records differ.
    const auto patched = [&](const std::vector<int>& menus) {
        qm::MenuTableBytes after = before;
        for (const int n : menus) {
            qm::MenuScreenRecord record = demo.Menu(n);
            record.items[2].targetMenu = 15;
            // Adding one changes the header whatever the parent was, so the record differs from
            // before even if item 2 already had target 15.
            record.header.parentMenu = static_cast<std::int8_t>(record.header.parentMenu + 1);
            record.items[11] = qm::fixtures::MakeItem("ADDED", 4, 1, 2, 320, 400, 3);
            after[static_cast<std::size_t>(n)] = record.Encode();
        }
        return qm::MenuPatchText(qm::MakeMenuPatch(demo.FileSize(), demo.MenuOffset(), before, after));
    };
    std::vector<std::string> seeds{patched({7}), patched({0, 19, 32})};
    std::string crlf;
    // Each LF becomes CRLF, and all other characters are copied unchanged.
    for (const char c : patched({29}))
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    seeds.push_back(crlf);
    // Keeps no more than the first 200 bytes, to give a patch that breaks off.
    seeds.push_back(patched({7}).substr(0, 200));
    // The hexadecimal digits in capitals.
    std::string upper = patched({7});
    bool inRecord = false;
    for (std::size_t i = 0; i < upper.size(); ++i) {
        // Decided at the first character of a line and kept until the next line starts. Only lines
        // that begin with "-" or "+" are changed: "+0a" becomes "+0A", while letters in other
        // lines stay as they are. Testing i == 0 first avoids reading before the text.
        if (i == 0 || upper[i - 1] == '\n')
            inRecord = upper[i] == '-' || upper[i] == '+';
        if (inRecord && upper[i] >= 'a' && upper[i] <= 'f')
            upper[i] = static_cast<char>(upper[i] - 'a' + 'A');
    }
    seeds.push_back(upper);
    return seeds;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path root = argv[1];
        WriteSeeds(root / "gxt", GxtSeeds());
        WriteSeeds(root / "integer", IntegerSeeds());
        WriteSeeds(root / "ini", IniSeeds());
        WriteSeeds(root / "record", RecordSeeds());
        WriteSeeds(root / "layout", LayoutSeeds());
        WriteSeeds(root / "patch", PatchSeeds());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
