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

// Lines a message lists before "And N more".
inline constexpr std::size_t kListedLines = 5;

// A control as the player finds it: "Screen Saver Length (MENU SYSTEM)",
// and a binding by its label as shown, "\"Ping:\" + press (BUTTONS)".
std::string ControlInWords(std::string_view name);

// One problem of a settings file with its subject in the player's words
// (the file itself is named by the message, not by each line).
std::string ProblemInWords(const Problem& problem);

// The lines, at most kListedLines of them, then "And N more".
std::string Listed(const std::vector<std::string>& lines);

// The file at `fileName` was not opened.
Message ProfileNotOpened(std::string_view fileName, const Problems& problems);
// The file is larger than a settings file can be: refused before it is read.
Message ProfileTooLarge(std::string_view fileName);
// A text handed over by the page is longer than any the program takes
// (a name, a share code, a settings text): nothing was done with it.
Message TextTooLong();
// The bytes are no settings file at all (a script, a picture, ...): one sentence.
Message NotASettingsFile(std::string_view fileName, std::string_view bytes);
// The file is larger than any file that opens, profile or script.
Message FileTooLargeToOpen(std::string_view fileName);
// The file could not be read at all (a folder, gone, not allowed): `reason`
// as the system gives it.
Message FileNotRead(std::string_view fileName, std::string_view reason);
// Several files dropped at once: none is opened.
Message OneFileAtATime(std::size_t dropped);
// The longest file name the usual file systems hold, in bytes.
inline constexpr std::size_t kLongestFileName = 255;
// Why a file cannot be saved under `name` (its name alone, as it would be
// written), said where the name is typed; "" when the name fits.
std::string FileNameTooLong(std::string_view name);
// The text is something other than a settings file; nothing when it may be one.
bool LooksLikeSettingsFile(std::string_view bytes);

// A script this program wrote, edited since: its lines not understood are
// listed, and the player is asked whether to open the settings read from it.
Message ScriptLinesNotUnderstood(std::string_view fileName, std::string_view text, const ScriptImport& imported);
// A share code refused, and why.
Message ShareCodeNotOpened(const Problems& problems);

Message ProfileNotSaved(std::string_view why);
Message ScriptNotSaved(std::string_view why);

// The completion message and its caption.
inline constexpr std::string_view kCompletionCaption = "Confirm";
inline constexpr std::string_view kCompletionMessage =
    "\t       Your Script Has Been Generated !!!\r\n"
    "Open Zen Studio and Hold CTRL and Press N to open a Empty File\r\n"
    "           Then Hold CTRL and Press V to Paste Your Script.";

// The caption of the message shown in place of the completion message when
// no script is delivered.
inline constexpr std::string_view kRefusalCaption = "Script Not Generated";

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
// The window's work is not kept for recovery nor as versions, and why, with
// what to do instead.
std::string RecoveryNotKept(std::string_view why);
// The offer of an earlier session's work, `more` copies waiting after it.
std::string RecoveryOffered(std::size_t more);
// Why the browser kept nothing, from the name of the error its storage gave
// ("QuotaExceededError", "SecurityError", ...), for RecoveryNotKept().
std::string BrowserStorageFailed(std::string_view errorName);
// Another tab of the page changed (or saved) the profile this tab's work
// belongs to; said once where the player sees it.
std::string OtherTabChanged(std::string_view profileName, bool saved);
// Asked before Save writes a profile that another tab saved since: yes
// saves over it, Save As keeps both.
Message OtherTabSavedQuestion(std::string_view profileName);
// Versions that could not be read from the file at `path`, kept aside as `keptAs`.
std::string VersionsNotRead(std::size_t lost, std::string_view why, std::string_view keptAs);
// The versions file at `path` is of a later format: kept as it is.
std::string VersionsOfLaterFormat(int format, std::string_view path);

// Find with no match.
std::string NoMatch(std::string_view query);

// ---- Another setup, reviewed before anything of it is taken ------------------
// A share code (or a link holding one), a profile's file, a script's file.
enum class SetupKind { ShareCode, Profile, Script };

// What the review of a setup says: what it is, what each choice does, and,
// while the work is at risk, that Save First keeps it.
struct ReviewTexts {
    std::string caption;  // "Paste Share Code", "Open Profile", "Open Script"
    std::string intro;    // names the setup: "The share code (46 characters) changes ..."
    std::string choices;  // what Apply All and Apply Chosen Pages do
    std::string risk;     // "" unless the work is at risk
    std::string applyAll, applyChosen, saveFirst, cancel;
};
// `name`: the file's name ("" for a code); `codeLength`: the code's
// characters. The work is at risk as Document::workAtRisk() says.
ReviewTexts SetupReview(SetupKind kind, std::string_view name, std::size_t codeLength, bool atRisk, bool untitled,
                        std::string_view profileName);
// A page's line in the review: "AIM ASSIST (3 changes)".
std::string ReviewPageTitle(std::string_view caption, std::size_t changes);
// What the undo step of a partial take names: "friend.json", "a share code".
std::string SetupInUndo(SetupKind kind, std::string_view name);
// Pages taken, but some bindings had no place in the work (TakePages' words).
Message NotTaken(const std::vector<std::string>& lines);
// A pasted code that holds the work's settings already.
Message ShareCodeChangesNothing();
// Copy Share Code put a code of `length` characters on the clipboard.
std::string ShareCodeCopied(std::size_t length);
// Where no clipboard can be reached (the page without permission): the code
// shown with its length to copy by hand, and the box a code is pasted into.
std::string ShareCodeToCopy(std::size_t length);
inline constexpr std::string_view kShareCodeToPaste = "Paste a share code or a link holding one:";

}  // namespace padwright
