// Profiles: the settings files a player opens and saves in the window, the
// list of recent ones, and the recovery copy kept while they work.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/safe_write.h"
#include "settings/settings.h"
#include "settings/settings_file.h"

namespace padwright {

// Reads the profile at `path` over the defaults, as the command line does,
// all or nothing: only a state read without problems replaces `current`.
// Returns every problem, in the command line's words.
Problems OpenProfile(Settings& current, const std::string& path);

// Writes a file the player chose, through the crash-safe writer. A link is
// followed to the file it names, so that the link stays; a device, pipe or
// other special file is refused rather than replaced by a plain file.
WriteResult WritePlayerFile(const std::string& path, std::string_view bytes);

// Writes the whole state as a settings file (through WritePlayerFile).
WriteResult SaveProfile(const Settings& s, const std::string& path);

// The profile's file suffix. Only it counts as the suffix of a profile's
// name: "Aim v2.1" is a name with a dot, not a file of kind "1".
inline constexpr std::string_view kProfileSuffix = ".json";
// A script's file suffix.
inline constexpr std::string_view kScriptSuffix = ".gpc";

// "Untitled", or the file's name without its folders and the profile's suffix.
std::string ProfileNameOf(std::string_view path);

// True when `name` ends in `suffix`, in any case.
bool HasSuffix(std::string_view name, std::string_view suffix);
// `name` with `suffix` added unless it ends in it already.
std::string WithSuffix(std::string_view name, std::string_view suffix);
// The file a profile saved under the typed name goes to: blanks around it
// dropped, bytes that are not UTF-8 replaced, the profile's suffix added;
// "" when nothing was typed.
std::string ProfileFileName(std::string_view typed);

// The last profiles opened or saved, newest first, each path once.
class RecentProfiles {
public:
    static constexpr std::size_t kMax = 8;

    void add(const std::string& path);
    void remove(const std::string& path);
    const std::vector<std::string>& paths() const { return paths_; }

    // A JSON array of paths (bytes that are not UTF-8 replaced); text that
    // is not one reads as an empty list, and entries that are not paths are
    // dropped.
    std::string text() const;
    static RecentProfiles FromText(std::string_view text);

private:
    std::vector<std::string> paths_;
};

// The recovery copy: the state, the profile it belongs to, and whether that
// state was saved or generated (then nothing is offered at the next start).
struct Recovery {
    Settings settings;
    std::string profilePath;  // "" for an untitled state
    bool clean = true;
};

// The copy as JSON; a path that is not UTF-8 is kept with its bad bytes replaced.
std::string RecoveryText(const Recovery& r);
// Reads a recovery copy back; nothing for a copy that does not read back
// whole, and then `problems` (when given) says why.
std::optional<Recovery> ReadRecoveryText(std::string_view text, Problems* problems = nullptr);

}  // namespace padwright
