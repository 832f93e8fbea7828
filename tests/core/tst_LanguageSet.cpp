// The other languages that the preview checks: each GXT file of the folder
// but the one in use, loaded once, kept while its file stays the same,
// loaded anew when it changes and dropped when it goes; never written.

#include "format/LanguageSet.h"

#include "FileBytes.h"
#include "ForwardingFileSystem.h"
#include "GxtBuilder.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fx = qm::fixtures;
using qm::TextKey;

// Counts how often each file is opened, and refuses writes.
class CountingFileSystem final : public fx::ForwardingFileSystem {
public:
    std::map<std::string, int> opens;

    std::unique_ptr<qm::BinaryFile> Open(const std::string& path, qm::OpenMode mode) override
    {
        EXPECT_EQ(mode, qm::OpenMode::ReadShared) << path;
        ++opens[std::filesystem::path(path).filename().string()];
        return Target().Open(path, mode);
    }
};

class LanguageSetTest : public ::testing::Test {
protected:
    void Write(const char* name, const char* text) { fx::GxtBuilder().Add("QTITLE", text).WriteTo(dir.Path(name)); }

    // name: text of QTITLE, for each language in the set.
    [[nodiscard]] std::map<std::string, std::string> Texts() const
    {
        std::map<std::string, std::string> texts;
        for (const qm::LanguageSet::Language& language : set.Languages())
            texts[language.name] = language.TextOf(TextKey::FromName("QTITLE"));
        return texts;
    }

    bool Update() { return set.Update(dir.Path("american.gxt"), dir.Path("american.gxt")); }

    fx::TempDir dir;
    CountingFileSystem fs;
    qm::LanguageSet set{fs};
};

TEST_F(LanguageSetTest, LoadsEveryOtherLanguageOnceAndKeepsIt)
{
    Write("american.gxt", "Options");
    Write("german.gxt", "Einstellungen");
    Write("French.GXT", "Options de jeu");
    fx::WriteBytes(dir.Path("readme.txt"), "not a language");

    EXPECT_TRUE(Update());
    EXPECT_EQ(Texts(),
              (std::map<std::string, std::string>{{"French.GXT", "Options de jeu"}, {"german.gxt", "Einstellungen"}}));
    EXPECT_EQ(set.Languages().front().name, "French.GXT"); // in name order
    EXPECT_EQ(fs.opens.count("american.gxt"), 0u) << "the language in use was loaded again";

    // A redraw asks again: nothing is read anew.
    EXPECT_FALSE(Update());
    EXPECT_FALSE(Update());
    EXPECT_EQ(fs.opens["german.gxt"], 1);
    EXPECT_EQ(fs.opens["French.GXT"], 1);
    EXPECT_EQ(Texts().at("german.gxt"), "Einstellungen");
}

TEST_F(LanguageSetTest, FollowsTheFilesOnDisk)
{
#ifdef _WIN32
    GTEST_SKIP() << "on Windows no program can replace or delete a file the set holds open";
#endif
    Write("american.gxt", "Options");
    Write("german.gxt", "Einstellungen");
    ASSERT_TRUE(Update());

    // Changed: another size.
    Write("german.gxt", "Spieleinstellungen");
    EXPECT_TRUE(Update());
    EXPECT_EQ(fs.opens["german.gxt"], 2);
    EXPECT_EQ(Texts(), (std::map<std::string, std::string>{{"german.gxt", "Spieleinstellungen"}}));

    // Replaced by another file of the same size.
    Write("new.gxt", "Optionen anpassen!");
    std::filesystem::rename(dir.Path("new.gxt"), dir.Path("german.gxt"));
    EXPECT_TRUE(Update());
    EXPECT_EQ(Texts(), (std::map<std::string, std::string>{{"german.gxt", "Optionen anpassen!"}}));

    // Added and removed.
    Write("italian.gxt", "Opzioni");
    EXPECT_TRUE(Update());
    EXPECT_EQ(Texts().size(), 2u);
    std::filesystem::remove(dir.Path("german.gxt"));
    EXPECT_TRUE(Update());
    EXPECT_EQ(Texts(), (std::map<std::string, std::string>{{"italian.gxt", "Opzioni"}}));

    set.Clear();
    EXPECT_TRUE(set.Languages().empty());
}

TEST_F(LanguageSetTest, AFileThatIsNoGxtFileIsNamedNotChecked)
{
    Write("american.gxt", "Options");
    fx::WriteBytes(dir.Path("broken.gxt"), "TABL and nothing more");
    ASSERT_TRUE(Update());
    ASSERT_EQ(set.Languages().size(), 1u);
    const qm::LanguageSet::Language& broken = set.Languages().front();
    EXPECT_EQ(broken.table, nullptr);
    EXPECT_EQ(broken.problem.rfind("It is not a GXT file: ", 0), 0u) << broken.problem;
    EXPECT_EQ(broken.TextOf(TextKey::FromName("QTITLE")), "[QTITLE]");
    EXPECT_FALSE(Update()) << "a file that failed is not read again while it stays the same";
    EXPECT_EQ(fs.opens["broken.gxt"], 1);
}

TEST_F(LanguageSetTest, WithoutATextFileInUseEveryLanguageOfTheFolderIsChecked)
{
    Write("american.gxt", "Options");
    Write("german.gxt", "Einstellungen");
    EXPECT_TRUE(set.Update(dir.Path("american.gxt"), ""));
    EXPECT_EQ(Texts().size(), 2u);
}

} // namespace
