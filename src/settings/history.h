// Undo and redo over the whole settings: the state after each user action is
// kept as one step, so an action whose rules changed many settings is undone
// at once. Steps beyond the depth are forgotten from the oldest.
#pragma once

#include <cstddef>
#include <deque>

#include "settings/settings.h"

namespace padwright {

inline constexpr std::size_t kHistoryDepth = 200;

class History {
public:
    explicit History(const Settings& start, std::size_t depth = kHistoryDepth);

    // Keeps the state after a user action as a new step, dropping the steps
    // that could be redone; false when the action left the state as it was.
    bool record(const Settings& state);

    bool canUndo() const { return at_ > 0; }
    bool canRedo() const { return at_ + 1 < states_.size(); }
    // The state one step back or forward; the current one when there is none.
    const Settings& undo();
    const Settings& redo();
    const Settings& current() const { return states_[at_]; }
    // Steps that can be undone from here.
    std::size_t undoSteps() const { return at_; }

private:
    std::deque<Settings> states_;
    std::size_t at_ = 0;
    std::size_t depth_;
};

}  // namespace padwright
