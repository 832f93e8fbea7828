// The contract of EditorView (tests/contract) run against the recording view
// that the benchmarks use and the fake view that the core tests use; the
// window's tests run the same cases against the real window.

#include "EditorViewContract.h"
#include "FakeView.h"
#include "RecordingView.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using qm::Control;
using qm::contract::Case;

namespace qm::contract {

// GoogleTest finds this through argument-dependent lookup, so it has to stand in the namespace of
// Case. Elsewhere it would be passed over, and a failing case would be shown by some other form
// than its name.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

} // namespace qm::contract

namespace {

// The recording view as it is, its dialogs outside the contract.
class PlainRecordingView final : public qm::fixtures::RecordingView {
public:
    // Each dialog below goes through Unexpected, which fails the test but still gives an answer.
    // The answers are the declining ones (false, Cancel, an empty optional), so a case that opens
    // a dialog runs on to its end instead of stopping halfway.
    bool AskYesNo(const std::string&, const std::string&) override { return Unexpected(false); }
    bool AskOverwriteChangedMenu(int) override { return Unexpected(false); }
    qm::SaveChangesAnswer AskSaveChanges(int) override { return Unexpected(qm::SaveChangesAnswer::Cancel); }
    void ShowMessage(const std::string&) override { (void)Unexpected(false); }
    std::optional<std::string> ChooseExecutable() override { return Unexpected(std::optional<std::string>()); }
    std::optional<std::string> ChooseExportFile() override { return Unexpected(std::optional<std::string>()); }
    std::optional<std::string> ChooseTextFile(const std::string&) override
    {
        return Unexpected(std::optional<std::string>());
    }
    std::optional<std::string> ChooseOriginal(const std::string&) override
    {
        return Unexpected(std::optional<std::string>());
    }
    std::optional<std::string> ChooseExportPatch(const std::string&) override
    {
        return Unexpected(std::optional<std::string>());
    }
    // The caller's own default goes back unchanged, since a plain string has no empty state like
    // the optionals above.
    std::string InputBox(const std::string&, const std::string&, const std::string& defaultAnswer) override
    {
        return Unexpected(defaultAnswer);
    }
    std::optional<std::string> ChoosePatchFile(const std::string&) override
    {
        return Unexpected(std::optional<std::string>());
    }
    bool AskApplyPatch(const std::string&, const std::vector<std::string>&) override { return Unexpected(false); }
    void ShowPatchConflicts(const std::string&, const std::vector<std::string>&) override { (void)Unexpected(false); }

private:
    // The return type follows the argument, so one helper serves bool, the enum, the optionals and
    // the string. The void dialogs pass false and drop it.
    template <typename T>
    static T Unexpected(T answer)
    {
        // ADD_FAILURE is not fatal and may stand in a function that returns a value; the fatal
        // macros contain a bare return and would not compile here.
        ADD_FAILURE() << "a dialog in a case of the view contract";
        return answer;
    }
};

// Adapts a view to what the contract asks of it. It keeps a reference, so the view must outlive
// it, and it knows only the common base, so both kinds of view fit.
class RecordingUnderTest final : public qm::contract::ViewUnderTest {
public:
    explicit RecordingUnderTest(qm::fixtures::RecordingView& view) : view_(view) {}

    qm::EditorView& View() override { return view_; }
    std::vector<std::string> ShownEntries(Control list) override { return view_.Entries(list); }
    std::string ShownText(Control control) override { return view_.Shown(control); }
    bool IsEnabled(Control control) override { return view_.Enabled(control); }
    // A recording view has no list events to raise.
    int ListEvents() override { return 0; }
    // Returned by value: the caller holds a snapshot that later edits do not alter.
    std::vector<Control> EditChanges() override { return view_.editChanges; }

private:
    qm::fixtures::RecordingView& view_;
};

enum class Kind { Recording, Fake };

// Besides failure messages, this text ends each test's name, so it must keep to letters, digits
// and underscores.
void PrintTo(Kind kind, std::ostream* os)
{
    *os << (kind == Kind::Fake ? "FakeView" : "RecordingView");
}

class EditorViewContract : public ::testing::TestWithParam<std::tuple<Case, Kind>> {};

TEST_P(EditorViewContract, Holds)
{
    const auto& [contractCase, kind] = GetParam();
    // Each test makes its own view, so nothing one case leaves behind reaches the next.
    std::unique_ptr<qm::fixtures::RecordingView> view;
    if (kind == Kind::Fake)
        view = std::make_unique<FakeView>();
    else
        view = std::make_unique<PlainRecordingView>();
    RecordingUnderTest underTest(*view);
    const std::string failures = qm::contract::Run(contractCase, underTest);
    // Run gathers what went wrong as text. Empty means the case holds; otherwise the text itself
    // becomes the failure message.
    EXPECT_TRUE(failures.empty()) << failures;
}

// Combine pairs every case with both kinds, so a new case in Cases() is run twice without a change
// here. Case names must be unique and fit for a test name.
INSTANTIATE_TEST_SUITE_P(Cases, EditorViewContract,
                         ::testing::Combine(::testing::ValuesIn(qm::contract::Cases()),
                                            ::testing::Values(Kind::Recording, Kind::Fake)),
                         [](const ::testing::TestParamInfo<std::tuple<Case, Kind>>& param) {
                             // A case called Foo on the fake view becomes Foo_FakeView. std::get
                             // is used rather than a structured binding, whose commas in square
                             // brackets the macro would take for argument separators.
                             std::ostringstream kind;
                             PrintTo(std::get<1>(param.param), &kind);
                             return std::get<0>(param.param).name + "_" + kind.str();
                         });

} // namespace
