/*
 * Splits one list of steps at done_: Undo moves it back, Redo forward, and Push first cuts off
 * what lies beyond it. clean_ counts on the same scale, so both shift when the oldest step goes.
 */
#include "editor/MenuHistory.h"

#include "base/IntegerConversion.h"

namespace qm {

std::string ItemStepLabel(const char* what, int p, const char* after)
{
    return std::string(what) + " item " + ToDecimal(p + 1) + after;
}

void MenuHistory::Reset(const MenuState& state)
{
    steps_.clear();
    done_ = 0;
    clean_ = 0;
    current_ = state;
}

void MenuHistory::Push(std::string label, const MenuState& before, const MenuState& after)
{
    // The steps undone are gone, and with them a clean mark among them.
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
    // A mark equal to done_ stays: with done_ at 3, a mark of 3 survives and 5 is dropped.
    if (clean_ && *clean_ > done_)
        clean_.reset();
    if (steps_.size() >= kMaxSteps) {
        steps_.pop_front();
        --done_;
        if (clean_) {
            // A mark of 0 meant the state before the oldest step, which no Undo can reach now.
            if (*clean_ == 0)
                clean_.reset();
            else
                --*clean_;
        }
    }
    steps_.push_back(Step{std::move(label), before, after});
    ++done_;
    current_ = after;
}

std::optional<MenuState> MenuHistory::Undo()
{
    if (!CanUndo())
        return std::nullopt;
    --done_;
    current_ = steps_[done_].before;
    return current_;
}

std::optional<MenuState> MenuHistory::Redo()
{
    if (!CanRedo())
        return std::nullopt;
    current_ = steps_[done_].after;
    ++done_;
    return current_;
}

void MenuHistory::MarkSaved(const MenuState& state)
{
    clean_ = done_;
    current_ = state;
    // Both neighbours take the state, or Undo followed by Redo would bring back the one from
    // before the save.
    if (done_ > 0)
        steps_[done_ - 1].after = state;
    if (done_ < steps_.size())
        steps_[done_].before = state;
}

const std::string& MenuHistory::UndoLabel() const
{
    static const std::string none;
    return CanUndo() ? steps_[done_ - 1].label : none;
}

const std::string& MenuHistory::RedoLabel() const
{
    // Static, so that the returned reference outlives the call.
    static const std::string none;
    return CanRedo() ? steps_[done_].label : none;
}

} // namespace qm
