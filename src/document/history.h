// Undo and redo over a player's whole work: each step keeps the settings
// after one user action, the profile they belong to, and the action's name,
// so undoing an Open brings back the profile that stood before it. Steps
// beyond the depth are forgotten from the oldest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "settings/settings.h"

namespace padwright {

inline constexpr std::size_t kHistoryDepth = 200;

// Which profile the work belongs to. The steps between two Opens (or
// Restores) share one identity, so a Save names them all.
struct ProfileIdentity {
    std::string path;       // "" while untitled
    std::string savedText;  // the settings file as on disk when last opened or saved
    std::string cleanText;  // the settings as last saved, opened or generated
};

class History {
public:
    struct Step {
        Settings settings;
        std::shared_ptr<ProfileIdentity> identity;
        std::string name;  // the action that led here ("" for the first step)
    };

    explicit History(Step start, std::size_t depth = kHistoryDepth);
    // A history as it stood: its steps, oldest first, standing at step `at`
    // (steps beyond the depth forgotten from the oldest). A snapshot brings
    // one back; `steps` must not be empty.
    History(std::deque<Step> steps, std::size_t at, std::size_t depth = kHistoryDepth);

    // Keeps the work after a user action as a new step, dropping the steps
    // that could be redone; false when the action left it as it was.
    bool record(Step step);
    // Folds a continuing action (typing on in one field) into the newest
    // step; the step goes when the work is back as it was before it. With
    // no step to fold into (none, or steps to redo) it records a new one.
    bool amend(Step step);
    // Changes with every step recorded, amended, undone or redone: a front
    // end's note of "the newest step is mine" holds while this stays.
    std::uint64_t version() const { return version_; }

    bool canUndo() const { return at_ > 0; }
    bool canRedo() const { return at_ + 1 < steps_.size(); }
    // One step back or forward; the current step when there is none.
    const Step& undo();
    const Step& redo();
    const Step& current() const { return steps_[at_]; }
    // Steps that can be undone from here.
    std::size_t undoSteps() const { return at_; }
    // Every step, oldest first; current() is steps()[undoSteps()].
    const std::deque<Step>& steps() const { return steps_; }
    // The names of the action Undo and Redo would take back or do again.
    const std::string& undoName() const;
    const std::string& redoName() const;

private:
    std::deque<Step> steps_;
    std::size_t at_ = 0;
    std::size_t depth_;
    std::uint64_t version_ = 0;
};

}  // namespace padwright
