/*
 * Keeps the states in one row with `at_` marking the current one, so undo and redo merely move the
 * mark.
 */
#include "settings/history.h"

#include <algorithm>

namespace padwright {

History::History(const Settings& start, std::size_t depth) : depth_(std::max<std::size_t>(depth, 1)) {
    states_.push_back(start);
}

bool History::record(const Settings& state) {
    if (state == states_[at_]) return false;
    states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(at_) + 1, states_.end());
    // The current state comes on top of the undoable steps: a depth of 2 keeps three states.
    states_.push_back(state);
    while (states_.size() > depth_ + 1) states_.pop_front();
    at_ = states_.size() - 1;
    return true;
}

const Settings& History::undo() {
    if (canUndo()) --at_;
    return states_[at_];
}

const Settings& History::redo() {
    if (canRedo()) ++at_;
    return states_[at_];
}

}  // namespace padwright
