// Every message the front ends show about a player's work, built once here in
// the player's words: the label and page they see, the file named once at the
// top, at most a few lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "check/script_check.h"
#include "generator/frame.h"
#include "import/script_import.h"
#include "settings/settings_file.h"

namespace padwright {

// A message box's caption and text; empty when there is nothing to say.
struct Message {
    std::string caption;
    std::string text;
    bool empty() const { return caption.empty() && text.empty(); }
    bool operator==(const Message&) const = default;
};

// Lines a message lists before "and N more".
inline constexpr std::size_t kListedLines = 5;

// A control as the player finds it: "Screen Saver Length (MENU SYSTEM)",
// and a binding by its label as shown, "\"Ping:\" + press (BUTTONS)".
std::string ControlInWords(std::string_view name);

// One problem of a settings file with its subject in the player's words
// (the file itself is named by the message, not by each line).
std::string ProblemInWords(const Problem& problem);

// The lines, at most kListedLines of them, then "and N more".
std::string Listed(const std::vector<std::string>& lines);

// The file at `fileName` was not opened.
Message ProfileNotOpened(std::string_view fileName, const Problems& problems);
// The bytes are no settings file at all (a script, a picture, ...): one sentence.
Message NotASettingsFile(std::string_view fileName, std::string_view bytes);
// The file is larger than any file that opens, profile or script.
Message FileTooLargeToOpen(std::string_view fileName);
// The text is something other than a settings file; nothing when it may be one.
bool LooksLikeSettingsFile(std::string_view bytes);

// A script this program wrote, edited since: its lines not understood are
// listed, and the player is asked whether to open the settings read from it.
Message ScriptLinesNotUnderstood(std::string_view fileName, std::string_view text, const ScriptImport& imported);
// A share code refused, and why.
Message ShareCodeNotOpened(const Problems& problems);

Message ProfileNotSaved(std::string_view why);
Message ScriptNotSaved(std::string_view why);

// The one wording of bindings the script uses with no button chosen: what
// to do (ending in `then`), then each binding by its label and page.
std::string NoButtonText(const std::vector<MissingBinding>& missing, std::string_view then);
// Generate refused: bindings the script uses have no button chosen.
Message Refusal(const std::vector<MissingBinding>& missing);
// A clock text the header cannot hold.
Message ClockRefused(std::string_view which, std::string_view why);
// The generated script fails the script check: the program is at fault.
Message CheckFailed(const std::vector<CheckProblem>& problems);

// Closing or replacing work that was never saved, or a profile's unsaved
// changes; `untitled` work is named as such.
std::string UnsavedQuestion(bool untitled, std::string_view profileName);

// Asked before a share code (a link or a paste) replaces such work: yes
// replaces it, and Undo brings it back.
std::string ReplaceWithSharedQuestion(bool untitled, std::string_view profileName);

// The caption of those questions.
inline constexpr std::string_view kUnsavedCaption = "Unsaved Changes";

// Asked before every setting on every page goes back to its default.
Message ResetAllQuestion();

// A recovery copy that cannot be read whole, kept under the name `keptAs`.
std::string RecoveryNotRestored(std::string_view why, std::string_view keptAs);
// The window's work is not kept for recovery, and why.
std::string RecoveryNotKept(std::string_view why);

// Find with no match.
std::string NoMatch(std::string_view query);

}  // namespace padwright
