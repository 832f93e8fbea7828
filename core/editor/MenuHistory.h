#pragma once
// The undo history of the menu on screen: each step is the whole menu before
// and after one operation (a MenuState is a few hundred bytes, so whole
// states are kept rather than differences). Undo gives the state before the
// last step done, Redo the state after the next step undone; a new step
// drops the steps undone. The clean mark is the point whose state is the
// one in the file; a step, an undo or a redo moves away from it or back.

#include "editor/MenuState.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace qm {

// The name of a step on the item at list position p, as the Edit menu
// shows it: what + " item " + (p + 1) + after ("Move item 2 down").
[[nodiscard]] std::string ItemStepLabel(const char* what, int p, const char* after = "");

class MenuHistory {
public:
    // The most steps kept; the oldest goes when a new one would pass it.
    static constexpr std::size_t kMaxSteps = 10000;

    MenuHistory() = default;

    // Forgets every step: state is on screen, and it is the state in the file.
    void Reset(const MenuState& state);
    // A step done: the menu went from before to after; label names it ("Delete item 3").
    void Push(std::string label, const MenuState& before, const MenuState& after);
    // The state to show for Undo (the last step done is undone), or nullopt with none.
    [[nodiscard]] std::optional<MenuState> Undo();
    // The state to show for Redo (the next step undone is done again), or nullopt with none.
    [[nodiscard]] std::optional<MenuState> Redo();
    // The state on screen is now the one in the file (Save Menu wrote it and
    // shows it as read back): the clean mark moves here, and the steps next
    // to this point lead to and from state.
    void MarkSaved(const MenuState& state);

    [[nodiscard]] bool CanUndo() const { return done_ > 0; }
    [[nodiscard]] bool CanRedo() const { return done_ < steps_.size(); }
    // The label of the step Undo would undo; empty with none.
    [[nodiscard]] const std::string& UndoLabel() const;
    // The label of the step Redo would do again; empty with none.
    [[nodiscard]] const std::string& RedoLabel() const;
    // The state last put on screen by Reset, Push, Undo, Redo or MarkSaved.
    [[nodiscard]] const MenuState& Current() const { return current_; }
    // The state on screen is the one in the file.
    [[nodiscard]] bool AtCleanMark() const { return clean_ && *clean_ == done_; }
    [[nodiscard]] std::size_t StepCount() const { return steps_.size(); }

private:
    struct Step {
        std::string label;
        MenuState before;
        MenuState after;
    };

    std::deque<Step> steps_;
    std::size_t done_ = 0;               // the steps before this index are done
    std::optional<std::size_t> clean_{}; // the value of done_ at the file's state; none when dropped
    MenuState current_;
};

} // namespace qm
