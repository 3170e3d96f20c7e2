/*
 * Builds the sentences shown to the player: captions and bodies of messages, questions, notices
 * and the words of a review. The functions keep no state and do nothing themselves; they turn
 * names, counts and problem lists into text. Problems go through ProblemInWords(), which names
 * controls with ControlInWords(), and long lists go through Listed(), which caps them. File names
 * pass through Quoted() or Printable() before they join a sentence.
 */
#include "document/messages.h"

#include <algorithm>

#include "settings/labels.h"
#include "text/message_text.h"

namespace padwright {
namespace {

// Lists are built with a newline after each entry, and this cuts the last ones. The view still
// points into the text passed in, so a caller with a temporary must copy the result within the
// same expression, as CheckFailed() does.
std::string_view WithoutTrailingNewlines(std::string_view text) {
    while (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    return text;
}

// Texts that are surely not a settings file: binary data.
bool IsBinary(std::string_view bytes) {
    // A NUL is valid UTF-8, so it needs a test of its own; after it, the first byte sequence that
    // does not decode settles the answer. Empty input counts as text.
    if (bytes.find('\0') != std::string_view::npos) return true;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::optional<Utf8Char> c = DecodeUtf8(bytes.substr(at));
        if (!c) return true;
        at += c->length;
    }
    return false;
}

// A reason that starts a sentence or a line of its own: the command line
// writes reasons after a colon, in lower case.
std::string AsSentence(std::string text) {
    // Only an ASCII small letter changes; a reason that begins with a quote, a digit or a letter
    // beyond ASCII stays as it is.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// A guess from marks found anywhere in the text; it only picks the wording in NotASettingsFile().
bool LooksLikeScript(std::string_view bytes) {
    for (std::string_view mark : {"main {", "main{", "combo ", "define ", "int "})
        if (bytes.find(mark) != std::string_view::npos) return true;
    return false;
}

}  // namespace

std::string ControlInWords(std::string_view name) {
    // Bindings are looked up before settings, and a name that is neither is shown quoted, so an
    // unknown name still gives a readable line. A binding labelled Aim in the hold position reads
    // "Aim" + hold, then its page's caption in brackets.
    if (const BindingDescriptor* b = FindBinding(name)) {
        std::string words = "\"" + std::string(b->label) + "\"";
        if (b->position == Position::Hold) words += " + hold";
        if (b->position == Position::Press) words += " + press";
        return words + " (" + std::string(PageCaption(b->page)) + ")";
    }
    if (const SettingDescriptor* d = FindSetting(name))
        return ControlLabel(name) + " (" + std::string(PageCaption(d->page)) + ")";
    return Quoted(name);
}

std::string ProblemInWords(const Problem& problem) {
    // Reasons about nothing in particular or about the file stand alone: the subject is not
    // printed, as ProfileNotOpened() already names the file.
    switch (problem.about) {
        case Problem::About::Nothing:
        case Problem::About::File: return problem.reason;
        case Problem::About::Name: break;
    }
    // A problem may concern two names at once ("ledPS, ledXbox").
    std::string subject;
    std::string_view names = problem.subject;
    // For "ledPS, ledXbox" the comma is found at 5: the first five characters are one name and the
    // rest starts at 7. When no comma is left, substr() with npos takes the remainder and the
    // empty view ends the loop.
    while (!names.empty()) {
        const std::size_t comma = names.find(", ");
        subject += (subject.empty() ? "" : " and ") + ControlInWords(names.substr(0, comma));
        names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 2);
    }
    return subject + ": " + problem.reason;
}

std::string Listed(const std::vector<std::string>& lines) {
    std::string text;
    // At most kListedLines entries are shown and the rest only counted: were the limit 10,
    // thirteen lines would end in "And 3 more".
    const std::size_t shown = std::min(lines.size(), kListedLines);
    for (std::size_t i = 0; i < shown; ++i) text += lines[i] + "\n";
    if (lines.size() > shown) text += "And " + std::to_string(lines.size() - shown) + " more\n";
    return std::string(WithoutTrailingNewlines(text));
}

Message ProfileNotOpened(std::string_view fileName, const Problems& problems) {
    std::vector<std::string> lines;
    for (const Problem& p : problems) lines.push_back(AsSentence(ProblemInWords(p)));
    return {"Profile Not Opened", "The profile " + Quoted(fileName) + " was not opened; nothing was changed.\n\n" +
                                      Listed(lines)};
}

Message FileTooLargeToOpen(std::string_view fileName) {
    // Shifting right by 20 turns bytes into whole MiB, so the figures in the text follow the
    // constants when a limit changes.
    return {"File Not Opened", Quoted(fileName) + " was not opened; nothing was changed.\n\nIt is larger than " +
                              std::to_string(kScriptImportLimit >> 20) + " MiB, more than a profile (at most " +
                              std::to_string(kSettingsFileLimit >> 20) + " MiB) or a script that Padwright "
                              "writes can be."};
}

bool LooksLikeSettingsFile(std::string_view bytes) {
    // A UTF-8 byte order mark is not white space to the search below, so it is stepped over first.
    // Only the first character after the blanks is tested; empty or blank input is no settings
    // file.
    if (bytes.substr(0, 3) == "\xef\xbb\xbf") bytes.remove_prefix(3);
    const std::size_t first = bytes.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && bytes[first] == '{';
}

Message NotASettingsFile(std::string_view fileName, std::string_view bytes) {
    std::string text = Quoted(fileName) + " is not a profile: ";
    // Binary is tested first, because arbitrary bytes can also contain one of the script marks.
    if (IsBinary(bytes)) text += "it holds binary data, such as a picture, not the text of a settings file.";
    else if (LooksLikeScript(bytes)) text += "it is a script, but not one that Padwright wrote, so no settings can be read from it.";
    else text += "a profile is a settings file that Padwright saved, and this file is something else.";
    return {"Profile Not Opened", text};
}

std::string RecoveryNotRestored(std::string_view why, std::string_view keptAs) {
    return "The settings of an earlier session cannot be restored: " + std::string(why) + ". The copy is kept as " +
           Printable(keptAs, kPathLimit) + ".";
}

std::string RecoveryNotKept(std::string_view why) {
    return "Your work is not kept for recovery nor as versions: " + std::string(why) +
           ". Save As keeps it in a file.";
}

std::string RecoveryOffered(std::size_t more) {
    std::string text = "Restore the settings from your last session";
    if (more > 0) text += " (" + std::to_string(more) + " more after this one)";
    return text;
}

std::string BrowserStorageFailed(std::string_view errorName) {
    // These are the browser's exception names. Full storage is told apart from storage that is
    // turned off, and an error without a name counts as turned off.
    if (errorName == "QuotaExceededError") return "the browser's storage for this page is full";
    if (errorName == "SecurityError" || errorName == "InvalidStateError" || errorName == "NotAllowedError" ||
        errorName == "UnknownError" || errorName.empty())
        return "the browser keeps nothing for this page (its storage is turned off, or this is a private window)";
    return "the browser's storage refused it (" + Printable(errorName) + ")";
}

std::string OtherTabChanged(std::string_view profileName, bool saved) {
    return "Another tab " + std::string(saved ? "saved " : "changed ") + Quoted(profileName) +
           ". This tab's work is its own and stays as it is; Save here asks before it writes over the other tab's.";
}

Message OtherTabSavedQuestion(std::string_view profileName) {
    return {"Saved in Another Tab", "Another tab saved " + Quoted(profileName) +
                                        " since this tab opened it. Save this tab's work over it? Save As keeps both."};
}

std::string VersionsNotRead(std::size_t lost, std::string_view why, std::string_view keptAs) {
    const std::string count = lost == 1 ? std::string("1 version") : std::to_string(lost) + " versions";
    return count + " of your work could not be read (" + std::string(why) + (lost == 1 ? ") and is" : ") and are") +
           " left out. The file is kept as " + Printable(keptAs, kPathLimit) + ".";
}

std::string VersionsOfLaterFormat(int format, std::string_view path) {
    return "The versions in " + Printable(path, kPathLimit) + " were kept by a later Padwright (format " +
           std::to_string(format) + "): the file is left as it is, and this window keeps its versions only until it "
           "closes. Save As keeps your work in a file.";
}

Message FileNotRead(std::string_view fileName, std::string_view reason) {
    // The reason is filed under the file, so ProblemInWords() prints it without a subject and the
    // name appears once.
    return ProfileNotOpened(fileName,
                            {{Problem::About::File, std::string(fileName), "cannot read the file: " + std::string(reason)}});
}

Message OneFileAtATime(std::size_t dropped) {
    return {"Profile Not Opened", std::to_string(dropped) +
                                      " files were dropped, and Padwright opens one file at a time; nothing was "
                                      "changed. Drop a single profile or script."};
}

std::string FileNameTooLong(std::string_view name) {
    // Empty means the name fits. The limit counts bytes, not characters: an accented letter takes
    // two or more bytes in UTF-8, so a name can be too long with fewer letters than the limit.
    if (name.size() <= kLongestFileName) return {};
    return "This name is too long for the file system: a file's name holds at most " +
           std::to_string(kLongestFileName) + " bytes, and this one has " + std::to_string(name.size()) +
           " as it would be saved. Shorten it to save.";
}

Message ScriptLinesNotUnderstood(std::string_view fileName, std::string_view text, const ScriptImport& imported) {
    // Only the lines shown are looked up, however many there are.
    const std::size_t total = imported.unaccounted.size() + imported.missing.size();
    std::vector<std::string> listed;
    if (!imported.unaccounted.empty()) {
        const std::vector<std::string_view> lines = ImportedLines(text);
        // Changed lines fill the list before missing ones, and both loops share one cap. Line
        // numbers count from 1, hence line - 1 for the index; `text` must be the same text that
        // was imported, or the lookup could run past its end.
        for (std::size_t i = 0; i < imported.unaccounted.size() && listed.size() < kListedLines; ++i) {
            const int line = imported.unaccounted[i];
            listed.push_back("Line " + std::to_string(line) + ": " + Printable(lines[line - 1], 60));
        }
    }
    for (std::size_t i = 0; i < imported.missing.size() && listed.size() < kListedLines; ++i) {
        const ScriptImport::Gap& gap = imported.missing[i];
        listed.push_back("Before line " + std::to_string(gap.beforeLine) + ": " + std::to_string(gap.count) +
                         (gap.count == 1 ? " line is" : " lines are") + " missing");
    }
    std::vector<std::string> notes;
    if (const std::string setAside = SetAsideInWords(imported.setAside); !setAside.empty()) notes.push_back(setAside);
    if (!imported.clockProblem.empty()) notes.push_back(imported.clockProblem);
    std::string body;
    if (total > 0) {
        body = Quoted(fileName) + " is a script that Padwright wrote, changed since: these lines are not "
               "what Padwright writes for the settings read from it.\n" + Listed(listed);
        // `listed` stops at the cap, so Listed() above adds no count of its own and the remainder
        // is worked out from the total: 14 differences with 10 listed give "And 4 more".
        if (total > listed.size()) body += "\nAnd " + std::to_string(total - listed.size()) + " more";
        body += "\n";
        // Replacing the first letter makes a sentence of the note, so "the clock" becomes "The
        // clock"; a note that began with another word would be spoiled. Empty notes are not added,
        // so substr(1) stays in range.
        for (const std::string& note : notes) body += "T" + note.substr(1) + ".\n";  // each "the ..."
    } else {
        // No line differs and no note explains the question, so the remaining cause is named;
        // without it the sentence would end at its colon.
        if (notes.empty()) notes.push_back("its line breaks or its end were changed");
        body = Quoted(fileName) + " is a script that Padwright wrote: ";
        for (std::size_t i = 0; i < notes.size(); ++i) body += (i ? "; " : "") + notes[i];
        body += ".\n";
    }
    return {"Open Script", body + "\nOpen the settings read from " + (total > 0 ? "the rest of it?" : "it?")};
}

Message ShareCodeNotOpened(const Problems& problems) {
    std::vector<std::string> reasons;
    for (const Problem& p : problems) reasons.push_back(AsSentence(ProblemInWords(p)));
    return {"Share Code Not Opened", "The share code was not opened; nothing was changed.\n" + Listed(reasons)};
}

Message ProfileNotSaved(std::string_view why) {
    return {"Profile Not Saved", "The profile was not saved; the file on disk was left as it was.\n\n" +
                                     std::string(why)};
}

Message ScriptNotSaved(std::string_view why) {
    return {"Script Not Saved", "The script was not saved; the file on disk was left as it was.\n\n" +
                                    std::string(why)};
}

std::string NoButtonText(const std::vector<MissingBinding>& missing, std::string_view then) {
    std::vector<std::string> lines;
    for (const MissingBinding& m : missing) lines.push_back(ControlInWords(m.name) + ": no button chosen");
    // Starts in lower case because Refusal() puts it after a colon. `then` continues the second
    // sentence and brings its own comma; the full stop is added here.
    return "these buttons are used by the script but have no entry selected. Pick an entry for each" +
           std::string(then) + ".\n\n" + Listed(lines);
}

Message Refusal(const std::vector<MissingBinding>& missing) {
    return {std::string(kRefusalCaption),
            "The script was not generated: " + NoButtonText(missing, ", then press Generate again")};
}

Message ClockRefused(std::string_view which, std::string_view why) {
    return {std::string(kRefusalCaption), "The script was not generated: the clock's " + std::string(which) +
                                              " cannot go into the script's header: " + std::string(why) + "."};
}

Message CheckFailed(const std::vector<CheckProblem>& problems) {
    // DescribeProblems() gets the same cap as the lists made here, and the newlines at its end are
    // cut.
    return {std::string(kRefusalCaption),
            "The script was not generated: it fails the script check, which means the generator is at fault. "
            "Please report these problems:\n\n" +
                std::string(WithoutTrailingNewlines(DescribeProblems(problems, kListedLines)))};
}

std::string UnsavedQuestion(bool untitled, std::string_view profileName) {
    // Untitled work has no name to show, so `profileName` is ignored.
    if (untitled) return "Your work has never been saved. Save it?";
    return "The profile " + Quoted(profileName) + " has unsaved changes. Save them?";
}

std::string ReplaceWithSharedQuestion(bool untitled, std::string_view profileName) {
    if (untitled) return "Replace your unsaved work with the shared settings? Undo brings it back.";
    return "Replace the unsaved changes to the profile " + Quoted(profileName) +
           " with the shared settings? Undo brings them back.";
}

Message ProfileTooLarge(std::string_view fileName) {
    return ProfileNotOpened(fileName, {{Problem::About::File, std::string(fileName), std::string(kTooLarge)}});
}

Message TextTooLong() {
    return {"Text Too Long", "That text is longer than 1 MiB, more than Padwright takes anywhere; nothing was changed."};
}

std::string NoMatch(std::string_view query) { return "No setting matches " + Quoted(query) + "."; }

namespace {

std::string Characters(std::size_t count) {
    // Zero takes the plural too: 0 characters, 1 character, 2 characters.
    return std::to_string(count) + (count == 1 ? " character" : " characters");
}

}  // namespace

ReviewTexts SetupReview(SetupKind kind, std::string_view name, std::size_t codeLength, bool atRisk, bool untitled,
                        std::string_view profileName) {
    ReviewTexts texts;
    const std::string chosen = "Apply Chosen Pages takes only the ticked pages into your work.";
    // The kinds differ in what Apply All does: a profile becomes the file that Save writes to, a
    // script leaves the work untitled, a share code brings settings only. A new kind needs a case
    // of its own, as no default fills these texts.
    switch (kind) {
        case SetupKind::ShareCode:
            texts.caption = "Paste Share Code";
            texts.intro = "The share code (" + Characters(codeLength) + ") changes these settings of your work:";
            texts.choices = "Apply All takes every page of it; " + chosen;
            break;
        case SetupKind::Profile:
            texts.caption = "Open Profile";
            texts.intro = "The profile " + Quoted(name) + " changes these settings of your work:";
            texts.choices = "Apply All opens the profile, and Save then writes to it; " + chosen;
            break;
        case SetupKind::Script:
            texts.caption = "Open Script";
            texts.intro = "The settings read from the script " + Quoted(name) + " change these settings of your work:";
            texts.choices = "Apply All opens them as untitled work; " + chosen;
            break;
    }
    texts.choices += " Undo takes either back.";
    // Without work at risk `risk` is left unset, while the button captions below are filled in
    // every time.
    if (atRisk)
        texts.risk = untitled ? "Your work has never been saved. Save First keeps it as a profile before anything "
                                "changes."
                              : "The profile " + Quoted(profileName) +
                                    " has unsaved changes. Save First keeps them before anything changes.";
    texts.applyAll = "Apply All";
    texts.applyChosen = "Apply Chosen Pages";
    texts.saveFirst = "Save First";
    texts.cancel = "Cancel";
    return texts;
}

std::string ReviewPageTitle(std::string_view caption, std::size_t changes) {
    return std::string(caption) + " (" + std::to_string(changes) + (changes == 1 ? " change)" : " changes)");
}

std::string SetupInUndo(SetupKind kind, std::string_view name) {
    // A share code has no file name, so a fixed phrase stands for it and `name` is ignored; a
    // file's name is made printable within kPathLimit.
    return kind == SetupKind::ShareCode ? "a share code" : Printable(name, kPathLimit);
}

Message NotTaken(const std::vector<std::string>& lines) {
    return {"Some Buttons Not Taken",
            "These buttons of the chosen pages were not taken:\n\n" + Listed(lines)};
}

Message ShareCodeChangesNothing() {
    return {"Paste Share Code", "The share code holds the settings you have already; nothing was changed."};
}

std::string ShareCodeCopied(std::size_t length) { return "Share code copied (" + Characters(length) + ")"; }

std::string ShareCodeToCopy(std::size_t length) { return "Share code (" + Characters(length) + "), to copy:"; }

Message ResetAllQuestion() {
    return {"Reset Everything",
            "Put every setting and binding on every page back to its default? Undo brings them back."};
}

}  // namespace padwright
