// Settings files: a JSON object whose keys are names of settings or
// bindings, with the format version `"padwright": 1` first (a file without it
// is read as version 1). Applying a key is the same as the user setting that
// control, so the linked-setting rules run. A file is read only whole: at
// most 1 MiB, no NUL byte, nothing after the object, each key once.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.h"

namespace padwright {

// One problem with a settings file or option: what it is about and why, in
// plain words. The command line prints "subject: reason"; the window and the
// page name the subject in the player's words.
struct Problem {
    enum class About { Nothing, Name, File };
    About about = About::Nothing;
    std::string subject;  // a name as the file gives it, or the file's name
    std::string reason;
    std::string file;  // the settings file a name's problem was found in, for the command line

    Problem(std::string text) : reason(std::move(text)) {}
    Problem(const char* text) : reason(text) {}
    Problem(About a, std::string s, std::string r) : about(a), subject(std::move(s)), reason(std::move(r)) {}

    // "file: subject: reason", without the parts that are empty.
    std::string line() const {
        return (file.empty() ? "" : file + ": ") + (subject.empty() ? reason : subject + ": " + reason);
    }
    operator std::string() const { return line(); }
    bool operator==(const Problem&) const = default;
};
using Problems = std::vector<Problem>;

// The format version this program writes and reads.
inline constexpr int kSettingsFormatVersion = 1;
// The largest settings file read, far above any real one.
inline constexpr std::size_t kSettingsFileLimit = 1 << 20;
inline constexpr std::string_view kTooLarge =
    "the settings file is larger than 1 MiB, more than a settings file can be";

// Applies a settings file's text: `ledPS`, `ledXbox` and `ledKey` first,
// then the other keys in file order. Keys with problems are left unapplied.
Problems ApplySettingsText(Settings& s, std::string_view text);

// Reads and applies a settings file.
Problems ApplySettingsFile(Settings& s, const std::string& path);

// All or nothing: applies the text to a copy of `out` and keeps the copy only
// when there is no problem; every problem is reported.
Problems LoadSettingsText(std::string_view text, Settings& out);

// Reads a settings file whole, within the size limit; problems name the file
// and say why in plain words.
Problems ReadSettingsFile(const std::string& path, std::string& text);

// Applies one "NAME=VALUE" (VALUE as JSON, or a plain string for a text, the
// choice or a binding).
Problems ApplySetOption(Settings& s, std::string_view option);

// The whole state as a settings file that reads back to the same state.
std::string WriteSettingsText(const Settings& s);

// The keys a settings file holds, in the order that brings a state about
// key by key: the controller (`ledXbox`, `ledPS`, `ledKey`), the switches that
// drive others, then the rest by share number.
std::span<const std::string_view> KeysInApplyOrder();

// A key's value as a settings file writes it, in JSON.
std::string KeyValueText(const Settings& s, std::string_view key);

// One key set on the way to another state, with its value in JSON.
struct KeyStep {
    std::string key;
    std::string value;
};
struct Steps {
    std::vector<KeyStep> set;
    // Bindings whose button the state has no entry for (a paddle on a
    // PlayStation, a key while keys are off): left as they were.
    std::vector<std::string> notTaken;
};

// Brings `s` toward `target` as a player would, key by key in apply order
// with the linked-setting rules running: a key is set when it differs from
// `s` at that point. Only keys `wanted` picks take part (every key without
// it). A binding takes the entry at the same place of `s`'s own list, so a
// button keeps its place when the controllers differ.
Steps StepToward(Settings& s, const Settings& target,
                 const std::function<bool(std::string_view key)>& wanted = {});

}  // namespace padwright
