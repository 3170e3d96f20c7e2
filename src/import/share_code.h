// Share codes: a state as one line of URL-safe text, for chats and links.
// The first character is the code's format, a check of 24 bits ends it, so
// that a damaged code is refused instead of read wrong. A code opens as the
// settings file it stands for: the same rules and all-or-nothing reading.
//
// Format 2, written now: the keys a player would set to reach the state from
// the defaults, each by its share number (settings.def, bindings.def), with
// its value as the settings file holds it: a number as its distance from the
// default, an entry by its number in a list that only grows. Bindings count
// against what the chosen controller gives them, so choosing Xbox is one key.
// Adding, moving or widening rows never changes what a code means.
//
// Format 1, read only: each key by its place in the settings file, its value
// in as few bits as its range needed; its layout is frozen in
// share_code_v1.def.
#pragma once

#include <string>
#include <string_view>

#include "settings/settings.h"
#include "settings/settings_file.h"

namespace padwright {

// The format codes are written in, and the oldest one still read.
inline constexpr char kShareCodeFormat = '2';
inline constexpr char kOldestShareCodeFormat = '1';
// Longer input is no code of this program (the largest state is far shorter).
inline constexpr std::size_t kShareCodeLimit = 4096;

std::string ShareCode(const Settings& s);

// The settings file a code stands for, or why the code is refused (one
// problem, naming the code).
Problems ShareCodeSettingsText(std::string_view code, std::string& settingsText);

// All or nothing: `out` changes only when the code is sound and its settings
// read without a problem.
Problems LoadShareCode(std::string_view code, Settings& out);

// A code as a player pastes it: blanks around it and a link's
// "...#code=" before it are left out.
std::string_view TrimShareCode(std::string_view pasted);

}  // namespace padwright
