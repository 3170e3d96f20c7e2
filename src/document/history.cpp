/*
 * Holds a row of steps and a position in it: record() cuts off what lies after the position and
 * appends, amend() rewrites the step there, undo() and redo() only move it. The position must name
 * an existing step, since the methods index with it unchecked.
 */
#include "document/history.h"

#include <algorithm>

namespace padwright {

History::History(Step start, std::size_t depth) : depth_(std::max<std::size_t>(depth, 1)) {
    steps_.push_back(std::move(start));
}

History::History(std::deque<Step> steps, std::size_t at, std::size_t depth)
    : steps_(std::move(steps)), at_(std::min(at, steps_.size() - 1)), depth_(std::max<std::size_t>(depth, 1)) {
    // Old steps go first, but not the current one; what is still too many goes from the redo end.
    // With depth 2, five steps standing at 1 lose one in front and one behind.
    while (steps_.size() > depth_ + 1 && at_ > 0) {
        steps_.pop_front();
        --at_;
    }
    while (steps_.size() > depth_ + 1) steps_.pop_back();
}

bool History::record(Step step) {
    const Step& now = steps_[at_];
    // Identities compare by pointer, so an Open of equal settings still makes a step.
    if (step.settings == now.settings && step.identity == now.identity) return false;
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(at_) + 1, steps_.end());
    steps_.push_back(std::move(step));
    while (steps_.size() > depth_ + 1) steps_.pop_front();
    at_ = steps_.size() - 1;
    ++version_;
    return true;
}

bool History::amend(Step step) {
    if (at_ == 0 || canRedo()) return record(std::move(step));
    ++version_;
    const Step& before = steps_[at_ - 1];
    if (step.settings == before.settings && step.identity == before.identity) {
        steps_.pop_back();
        --at_;
        return true;
    }
    steps_[at_] = std::move(step);
    return true;
}

const History::Step& History::undo() {
    if (canUndo()) {
        --at_;
        ++version_;
    }
    return steps_[at_];
}

const History::Step& History::redo() {
    if (canRedo()) {
        ++at_;
        ++version_;
    }
    return steps_[at_];
}

const std::string& History::undoName() const {
    static const std::string kNone;
    return canUndo() ? steps_[at_].name : kNone;
}

const std::string& History::redoName() const {
    static const std::string kNone;
    return canRedo() ? steps_[at_ + 1].name : kNone;
}

}  // namespace padwright
