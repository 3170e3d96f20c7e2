#include "document/document.h"

#include <memory>

#include "check/script_check.h"
#include "generator/clock_texts.h"
#include "platform/platform.h"
#include "settings/labels.h"

namespace padwright {
namespace {

// "Untitled", or the file's name without the profile's suffix.
std::string ProfileNameOf(std::string_view path) {
    if (path.empty()) return "Untitled";
    const std::string_view name = platform::FileNameOf(path);
    if (name.size() <= kProfileSuffix.size() || !HasSuffix(name, kProfileSuffix)) return std::string(name);
    return std::string(name.substr(0, name.size() - kProfileSuffix.size()));
}

std::shared_ptr<ProfileIdentity> Untitled() {
    const std::string defaults = WriteSettingsText(Settings{});
    return std::make_shared<ProfileIdentity>(ProfileIdentity{"", defaults, defaults});
}

}  // namespace

Document::Document() : Document(Settings{}) {}

Document::Document(const Settings& settings)
    : history_({settings, Untitled(), ""}), generator_(Generate), clock_(CurrentClockTexts) {}

std::string Document::profileName() const { return ProfileNameOf(profilePath()); }

bool Document::unsavedChanges() const { return profileText() != identity().savedText; }

bool Document::clean() const { return profileText() == identity().cleanText; }

// ---- Editing -----------------------------------------------------------------

ActionResult Document::act(std::string name, const std::function<ActionResult(Settings&)>& action) {
    Settings next = settings();
    ActionResult result = action(next);
    if (result) history_.record({std::move(next), history_.current().identity, std::move(name)});
    return result;
}

ActionResult Document::clickSwitch(std::string_view name) {
    return act(ControlLabel(name), [&](Settings& s) { return ClickSwitch(s, name); });
}

void Document::clickLogo(Logo logo) {
    act("Controller", [&](Settings& s) {
        ClickLogo(s, logo);
        return ActionResult{};
    });
}

ActionResult Document::stepNumber(std::string_view name, int direction) {
    return act(ControlLabel(name), [&](Settings& s) { return StepNumber(s, name, direction); });
}

ActionResult Document::setNumber(std::string_view name, int value) {
    return act(ControlLabel(name), [&](Settings& s) { return SetNumber(s, name, value); });
}

ActionResult Document::setText(std::string_view name, std::string_view text) {
    return act(ControlLabel(name), [&](Settings& s) { return SetText(s, name, text); });
}

ActionResult Document::setChoice(std::string_view name, std::string_view entry) {
    return act(ControlLabel(name), [&](Settings& s) { return SetChoice(s, name, entry); });
}

ActionResult Document::pickBinding(std::string_view name, int index) {
    return act(ControlLabel(name), [&](Settings& s) { return PickBinding(s, name, index); });
}

ActionResult Document::pickBindingEntry(std::string_view name, std::string_view entry) {
    return act(ControlLabel(name), [&](Settings& s) { return PickBindingEntry(s, name, entry); });
}

void Document::resetPage(Page page) {
    act("Reset " + std::string(PageCaption(page)), [&](Settings& s) {
        ResetPage(s, page);
        return ActionResult{};
    });
}

void Document::resetAll() {
    act("Reset everything", [](Settings& s) {
        ResetAll(s);
        return ActionResult{};
    });
}

bool Document::undo() {
    if (!canUndo()) return false;
    history_.undo();
    return true;
}

bool Document::redo() {
    if (!canRedo()) return false;
    history_.redo();
    return true;
}

std::string Document::undoText() const {
    return canUndo() ? "Undo: " + history_.undoName() : std::string("Undo");
}

std::string Document::redoText() const {
    return canRedo() ? "Redo: " + history_.redoName() : std::string("Redo");
}

// ---- Opening and saving ------------------------------------------------------------

Message Document::tooLargeToOpen(std::string_view path) { return FileTooLargeToOpen(platform::FileNameOf(path)); }

Message Document::open(std::string_view text, std::string_view path) {
    const std::string_view fileName = platform::FileNameOf(path);
    if (text.size() > kOpenFileLimit) return tooLargeToOpen(path);
    if (text.size() > kSettingsFileLimit)
        return ProfileNotOpened(fileName, {{Problem::About::File, std::string(fileName), std::string(kTooLarge)}});
    if (!LooksLikeSettingsFile(text)) return NotASettingsFile(fileName, text);
    Settings opened;
    if (Problems problems = LoadSettingsText(text, opened); !problems.empty())
        return ProfileNotOpened(fileName, problems);
    const std::string written = WriteSettingsText(opened);
    auto identity = std::make_shared<ProfileIdentity>(ProfileIdentity{std::string(path), written, written});
    history_.record({std::move(opened), std::move(identity), "Open " + ProfileNameOf(path)});
    return {};
}

std::optional<Document::ScriptReading> Document::readScript(std::string_view text, std::string_view path) const {
    if (text.size() > kOpenFileLimit || LooksLikeSettingsFile(text)) return std::nullopt;
    ScriptReading reading{ImportScript(text), {}};
    if (reading.imported.verdict == ScriptImport::Verdict::NotAScript) return std::nullopt;
    if (reading.imported.verdict == ScriptImport::Verdict::Closest)
        reading.question = ScriptLinesNotUnderstood(platform::FileNameOf(path), text, reading.imported);
    return reading;
}

void Document::openScript(const ScriptReading& reading, std::string_view path) {
    const std::string defaults = WriteSettingsText(Settings{});
    auto identity = std::make_shared<ProfileIdentity>(ProfileIdentity{"", defaults, defaults});
    history_.record({reading.imported.settings, std::move(identity), "Open " + std::string(platform::FileNameOf(path))});
}

Message Document::pasteShareCode(std::string_view code) {
    Settings pasted;
    if (Problems problems = LoadShareCode(code, pasted); !problems.empty()) return ShareCodeNotOpened(problems);
    history_.record({std::move(pasted), history_.current().identity, "Paste Share Code"});
    return {};
}

std::optional<Settings> Document::readShareCode(std::string_view code, Message& refusal) const {
    Settings read;
    if (Problems problems = LoadShareCode(code, read); !problems.empty()) {
        refusal = ShareCodeNotOpened(problems);
        return std::nullopt;
    }
    return read;
}

std::optional<Settings> Document::readProfile(std::string_view text, std::string_view path, Message& refusal) const {
    const std::string_view fileName = platform::FileNameOf(path);
    Settings read;
    refusal = {};
    if (text.size() > kSettingsFileLimit)
        refusal = ProfileNotOpened(fileName, {{Problem::About::File, std::string(fileName), std::string(kTooLarge)}});
    else if (!LooksLikeSettingsFile(text))
        refusal = NotASettingsFile(fileName, text);
    else if (Problems problems = LoadSettingsText(text, read); !problems.empty())
        refusal = ProfileNotOpened(fileName, problems);
    if (!refusal.empty()) return std::nullopt;
    return read;
}

std::vector<std::string> Document::take(const Settings& theirs, std::span<const Page> pages, std::string_view what) {
    std::string name = "Take ";
    for (std::size_t i = 0; i < pages.size(); ++i) name += (i ? ", " : "") + std::string(PageCaption(pages[i]));
    name += pages.empty() ? std::string(what) : " from " + std::string(what);
    Settings next = settings();
    Taken taken = TakePages(next, theirs, pages);
    history_.record({std::move(next), history_.current().identity, std::move(name)});
    return std::move(taken.notTaken);
}

void Document::saved(std::string_view path) {
    ProfileIdentity& now = identity();
    now.path = path;
    now.savedText = now.cleanText = profileText();
}

// ---- The recovery copy ---------------------------------------------------------------

std::string Document::recoveryText() const { return RecoveryText({settings(), profilePath(), clean()}); }

bool Document::offerRecovery(std::string_view text, std::string* why) {
    Problems problems;
    std::optional<Recovery> last = ReadRecoveryText(text, &problems);
    if (!last && why) {
        *why = ProblemInWords(problems.front());
        if (problems.size() > 1) *why += " (and " + std::to_string(problems.size() - 1) + " more)";
    }
    if (last && !last->clean) offered_ = std::move(last);
    return offered_.has_value();
}

void Document::restore(std::optional<std::string_view> onDisk) {
    if (!offered_) return;
    Recovery last = std::move(*offered_);
    offered_.reset();
    // Unsaved changes are measured against the profile as it is on disk; a
    // profile that cannot be read counts as changed.
    std::string savedText;
    if (last.profilePath.empty()) {
        savedText = WriteSettingsText(Settings{});
    } else if (onDisk) {
        Settings disk;
        if (LoadSettingsText(*onDisk, disk).empty()) savedText = WriteSettingsText(disk);
    }
    auto identity = std::make_shared<ProfileIdentity>(ProfileIdentity{last.profilePath, savedText, savedText});
    history_.record({std::move(last.settings), std::move(identity), "Restore last session"});
}

// ---- Generate ------------------------------------------------------------------------------

Document::Generated Document::generate(const ClockTexts& clock) const {
    if (std::string why = ClockTextProblem(clock.time); !why.empty()) return {std::nullopt, ClockRefused("time", why)};
    if (std::string why = ClockTextProblem(clock.date); !why.empty()) return {std::nullopt, ClockRefused("date", why)};
    return checked(generator_(settings(), clock));
}

Document::Generated Document::generateTraced(const ClockTexts& clock) const {
    if (std::string why = ClockTextProblem(clock.time); !why.empty()) return {std::nullopt, ClockRefused("time", why)};
    if (std::string why = ClockTextProblem(clock.date); !why.empty()) return {std::nullopt, ClockRefused("date", why)};
    return checked(GenerateTraced(settings(), clock));
}

Document::Generated Document::checked(GenerationResult result) {
    if (!result.ok()) return {std::nullopt, Refusal(result.missing)};
    // A script that fails the check means the generator is wrong.
    if (const std::vector<CheckProblem> problems = CheckScript(result.delivered()); !problems.empty())
        return {std::nullopt, CheckFailed(problems)};
    return {std::move(result), {}};
}

void Document::delivered(std::string_view script) {
    lastCopy_ = script;
    identity().cleanText = profileText();
}

}  // namespace padwright
