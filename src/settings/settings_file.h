// Settings files: a JSON object whose keys are names of settings or
// bindings. Applying a key is the same as the user setting that control, so
// the linked-setting rules run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.h"

namespace padwright {

// One line per problem, each naming the key and what is wrong.
using Problems = std::vector<std::string>;

// Applies a settings file's text: `ledPS`, `ledXbox` and `ledKey` first,
// then the other keys in file order. Keys with problems are left unapplied.
Problems ApplySettingsText(Settings& s, std::string_view text);

// Reads and applies a settings file.
Problems ApplySettingsFile(Settings& s, const std::string& path);

// Applies one "NAME=VALUE" (VALUE as JSON, or a plain string for a text, the
// choice or a binding).
Problems ApplySetOption(Settings& s, std::string_view option);

// The whole state as a settings file that reads back to the same state.
std::string WriteSettingsText(const Settings& s);

}  // namespace padwright
