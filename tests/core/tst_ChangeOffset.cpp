// Options > Change Offset: the prompt and what each answer does.

#include "EditorFixture.h"

#include "base/IntegerConversion.h"

using qm::Control;

namespace {

// The prompt is kept in two halves because the size of the open file, when there is one, goes
// between them.
const std::string kPromptHead = "Enter the decimal offset of menu data in gta-vc.exe:";
const std::string kPromptTail =
    "\r\n\r\nDefault:"
    "\r\n   Ver. 1.0 Orig:  2975600  (size: 4103635 bytes)"
    "\r\n   Ver. 1.0 Crack:  2975088  (size: 3088896 bytes)"
    "\r\n   Ver. 1.1 Orig:  2975560  (size: 4517331 bytes)"
    "\r\nIf none of this offsets works for you, see readme."
    "\r\n\r\nWarning! All unsaved changes will be lost!";

} // namespace

class ChangeOffsetTest : public EditorFixture {
protected:
    // Replaces the scripted inputs with this one answer, so each call stands for one prompt;
    // nullopt plays Cancel.
    void Answer(std::optional<std::string> answer)
    {
        view.inputs = {std::move(answer)};
        state.ChangeOffset();
    }
};

TEST_F(ChangeOffsetTest, PromptWithoutOpenFilesHasNoSizeNote)
{
    Answer(std::nullopt);
    ASSERT_EQ(view.inputPrompts.size(), 1u);
    EXPECT_EQ(view.inputPrompts[0], kPromptHead + kPromptTail);
}

TEST_F(ChangeOffsetTest, PromptWithOpenFilesGivesTheFileSize)
{
    Open();
    Answer(std::nullopt);
    ASSERT_EQ(view.inputPrompts.size(), 1u);
    EXPECT_EQ(view.inputPrompts[0],
              kPromptHead + "\r\n   (Size of actual file: " + qm::ToDecimal(kExeSize) + " bytes)" + kPromptTail);
}

TEST_F(ChangeOffsetTest, FileWhoseSizeCannotBeReadIsAFileErrorNotAWrongValue)
{
    Open();
    // Leaves an edit pending, so that the checks below can show that the error did not drop it.
    state.HeaderKeyPressed();
    fs.failSize = true;
    // The exception is caught by hand because its text is checked too; FAIL covers the case where
    // nothing is thrown.
    try {
        state.ChangeOffset();
        FAIL() << "the file error was not reported";
    } catch (const qm::FileError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot get the size of \"" + exePath + "\": Input/output error.");
    }
    // The size has to be read before the prompt is shown. A failure then leaves no prompt, no
    // "wrong value" message, and the offset, the open files and the pending edit as they were.
    EXPECT_TRUE(view.inputPrompts.empty()) << "the prompt came with the error";
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(state.CurrentSettings().menuOffset, kOffset);
    EXPECT_TRUE(state.FilesOpen());
    EXPECT_TRUE(state.Changed());

    // Once the size can be read, the prompt names it again.
    fs.failSize = false;
    Answer(std::nullopt);
    ASSERT_EQ(view.inputPrompts.size(), 1u);
    EXPECT_NE(view.inputPrompts[0].find("(Size of actual file: " + qm::ToDecimal(kExeSize) + " bytes)"),
              std::string::npos);
}

struct OffsetAnswerCase {
    const char* name;
    std::optional<std::string> answer; // nullopt: Cancel
    std::uint32_t offset;              // the offset afterwards
    bool message;
    bool closes;
};

void PrintTo(const OffsetAnswerCase& c, std::ostream* os)
{
    *os << c.name << ": ";
    // The quotes make blanks visible, so that "12 " and " 12" can be told apart in a failure
    // report.
    if (c.answer)
        *os << '"' << *c.answer << '"';
    else
        *os << "Cancel";
}

// ChangeOffsetTest already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class OffsetAnswerTest : public ChangeOffsetTest, public ::testing::WithParamInterface<OffsetAnswerCase> {};

TEST_P(OffsetAnswerTest, TakesOrRefusesTheAnswer)
{
    const OffsetAnswerCase& c = GetParam();
    Open();
    state.HeaderKeyPressed();
    // An answer is scripted just for the rows that close the files. The other rows must not ask,
    // which the count of save questions checks.
    if (c.closes)
        view.saveAnswers = {qm::SaveChangesAnswer::Discard};
    Answer(c.answer);
    // Only a new offset drops the menu on screen, and asks first.
    EXPECT_EQ(view.saveQuestions.size(), c.closes ? 1U : 0U);
    EXPECT_EQ(state.CurrentSettings().menuOffset, c.offset);
    EXPECT_EQ(view.messages.size(), c.message ? 1u : 0u);
    if (c.message) {
        EXPECT_EQ(view.messages[0], "You entered a wrong value!");
    }
    EXPECT_EQ(state.FilesOpen(), !c.closes);
    if (c.closes) {
        EXPECT_EQ(view.EntryCount(Control::MenuList), 0);
        EXPECT_FALSE(view.Enabled(Control::ResetMenuButton));
        EXPECT_EQ(state.ExePath(), "");
    } else {
        EXPECT_TRUE(state.Changed()); // pending edits stay
    }
}

// The rows start from offset 1000. "$3E8" is 3*256 + 14*16 + 8 = 1000, so it counts as the same
// value and closes nothing, while "0x2d6770" is 2975600 and does. "-1" wraps to 4294967295 in the
// unsigned offset. A leading blank is taken, a trailing one is refused.
INSTANTIATE_TEST_SUITE_P(Answers, OffsetAnswerTest,
                         ::testing::Values(OffsetAnswerCase{"Cancel", std::nullopt, 1000, false, false},
                                           OffsetAnswerCase{"SameValue", "1000", 1000, false, false},
                                           OffsetAnswerCase{"SameValueInHex", "$3E8", 1000, false, false},
                                           OffsetAnswerCase{"NewValueClosesFiles", "2975600", 2975600, false, true},
                                           OffsetAnswerCase{"LeadingBlank", " 12", 12, false, true},
                                           OffsetAnswerCase{"HexPrefix", "0x2d6770", 2975600, false, true},
                                           OffsetAnswerCase{"MinusOne", "-1", 4294967295u, false, true},
                                           OffsetAnswerCase{"TrailingBlank", "12 ", 1000, true, false},
                                           OffsetAnswerCase{"Letters", "abc", 1000, true, false},
                                           OffsetAnswerCase{"Empty", "", 1000, true, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ChangeOffsetTest, MinusOneThenTheDefaultIsRefused)
{
    Answer(std::string("-1"));
    EXPECT_EQ(state.CurrentSettings().menuOffset, 4294967295u);
    EXPECT_TRUE(view.messages.empty());

    // The default answer 4294967295 is beyond the signed range: OK and Cancel both refuse it.
    Answer(std::string("4294967295"));
    Answer(std::nullopt);
    // Two messages, one per answer: Cancel is judged like the default text, and 4294967295 exceeds
    // 2147483647. With a default that can be read, as in the Cancel row above, it passes silently.
    EXPECT_EQ(view.messages, (std::vector<std::string>(2, "You entered a wrong value!")));
    EXPECT_EQ(state.CurrentSettings().menuOffset, 4294967295u);

    // A value within the signed range gets the setting out of this state.
    Answer(std::string("2975088"));
    EXPECT_EQ(state.CurrentSettings().menuOffset, 2975088u);
}

TEST_F(ChangeOffsetTest, ClosedFilesOnlyChangeTheValue)
{
    Answer(std::string("2975560"));
    EXPECT_EQ(state.CurrentSettings().menuOffset, 2975560u);
    EXPECT_FALSE(state.FilesOpen());
}
