// Share codes: a state as one line of URL-safe text, for chats and links.
// A code holds the changes from the defaults (each setting by its place in
// the settings file, its value in as few bits as its range needs), a format
// version in front and a check at the end, so that a damaged code is refused
// instead of read wrong. A code opens as the settings file it stands for:
// the same rules and all-or-nothing reading.
#pragma once

#include <string>
#include <string_view>

#include "settings/settings.h"
#include "settings/settings_file.h"

namespace padwright {

// The format version a code starts with.
inline constexpr char kShareCodeVersion = '1';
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
