/*
 * Keeps the work being edited as a history of steps, each holding a full copy of the settings and
 * a shared identity: the profile's path and the texts that count as saved and as clean. An edit
 * changes a copy and records it as a new step, so a refused edit leaves the work as it was.
 * Opening, pasting, resetting and the like first call keepBefore, which must run ahead of the
 * record because it keeps whatever is current at that moment. Snapshots carry the whole history to
 * text and back, and versions are regenerated and compared through the same generator.
 */
#include "document/document.h"

#include <chrono>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "check/script_check.h"
#include "generator/clock_texts.h"
#include "platform/platform.h"
#include "settings/labels.h"
#include "text/message_text.h"

namespace padwright {
namespace {

std::string_view FileName(std::string_view path) { return platform::FileNameOf(path); }

}  // namespace

std::string ScriptFileName(std::string_view profileName) {
    return WithSuffix(profileName.empty() ? "Untitled" : profileName, kScriptSuffix);
}

// A direction of zero counts as a step up. With min 0, max 100 and value 100, -1 gives true and +1
// gives false.
bool CanStep(const Number& number, int direction) {
    return direction < 0 ? number.value > number.min : number.value < number.max;
}

namespace {

// The default settings serve as both the saved and the clean text, so a fresh document has no
// unsaved changes until its settings differ from the defaults.
std::shared_ptr<ProfileIdentity> Untitled() {
    const std::string defaults = WriteSettingsText(Settings{});
    return std::make_shared<ProfileIdentity>(ProfileIdentity{"", defaults, defaults});
}

// From one version to another in the share review's words, the profile first.
std::vector<std::string> ChangesInWords(const Version& from, const Version& to) {
    std::vector<std::string> lines;
    if (from.profilePath != to.profilePath)
        lines.push_back("Profile " + Quoted(ProfileNameOf(from.profilePath)) + " \xe2\x86\x92 " +
                        Quoted(ProfileNameOf(to.profilePath)));
    for (const PageReview& page : ReviewChanges(from.settings, to.settings)) lines.push_back(ReviewLine(page));
    // Reached only when neither the profile nor any page differs, so the caller has at least one
    // line to show.
    if (lines.empty()) lines.push_back("No change");
    return lines;
}

// Wall-clock time in milliseconds since the Unix epoch, used to stamp versions. Typing pauses are
// measured with ticks_ instead, because a steady clock does not jump when the system time is set.
std::int64_t SystemNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

Document::Document() : Document(Settings{}) {}

// The history starts with one unnamed step, which is the state that undo can go back to but not
// past. The clocks and the generator are held as callable members, and the methods below go
// through them rather than calling the functions directly, except generateTraced.
Document::Document(const Settings& settings)
    : history_({settings, Untitled(), ""}),
      ticks_(std::chrono::steady_clock::now),
      generator_(Generate),
      clock_(CurrentClockTexts),
      now_(SystemNow) {}

std::string Document::profileName() const { return ProfileNameOf(profilePath()); }

// Compares texts rather than keeping a flag, so undoing back to the saved settings makes the work
// unchanged again without further bookkeeping.
bool Document::unsavedChanges() const { return profileText() != identity().savedText; }

// Differs from unsavedChanges after a script is delivered: delivered moves cleanText alone, so the
// work can be clean while the profile still has unsaved changes.
bool Document::clean() const { return profileText() == identity().cleanText; }

// ---- Editing -----------------------------------------------------------------

ActionResult Document::act(std::string name, const std::function<ActionResult(Settings&)>& action) {
    // The action works on a copy, so one that fails halfway leaves nothing behind. The new step
    // takes the current step's identity pointer, not a copy of the identity, so a later save is
    // seen by each step that shares it.
    Settings next = settings();
    ActionResult result = action(next);
    if (result) history_.record({std::move(next), history_.current().identity, std::move(name)});
    return result;
}

ActionResult Document::clickSwitch(std::string_view name) {
    return act(ControlLabel(name), [&](Settings& s) { return ClickSwitch(s, name); });
}

// ClickLogo's outcome is not used, so the lambda hands act a default result to decide by.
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

namespace {

// The edit starts a new word: a letter or sign typed right after a blank.
bool StartsWord(std::string_view before, std::string_view after) {
    // Text that shrank or kept its length starts no word. The test also keeps after[at] in range
    // below, since `at` can reach before.size() at most.
    if (after.size() <= before.size()) return false;
    // Finds the first place where the texts differ. From "ab " to "ab c" that is 3, with a blank
    // at 2 and a letter at 3, so a word starts. From "ab" to "ab " it is 2, with "b" before it, so
    // none does. An insertion in the middle, "a b" to "a xb", counts as well.
    std::size_t at = 0;
    while (at < before.size() && before[at] == after[at]) ++at;
    return at > 0 && after[at - 1] == ' ' && after[at] != ' ';
}

}  // namespace

ActionResult Document::setText(std::string_view name, std::string_view text) {
    // The kind is tested before std::get, which throws when the variant holds another member type.
    // For an unknown name or another kind `before` stays empty, and SetText below decides whether
    // to refuse.
    const SettingDescriptor* d = FindSetting(name);
    const std::string before = d && d->kind == Kind::Text ? settings().*std::get<std::string Settings::*>(d->member)
                                                          : std::string();
    // This does not go through act because a keystroke may have to amend the last step instead of
    // recording a new one.
    Settings next = settings();
    ActionResult result = SetText(next, name, text);
    if (!result) return result;
    const auto now = ticks_();
    // Replacing text with some of equal length counts as adding.
    const bool adding = text.size() >= before.size();
    // Keystrokes join into one undo step only while they stay in the same field, the history is
    // still at the version noted after the last one, the direction (adding or deleting) is
    // unchanged, the pause is short and no new word begins. Typing "ab cd" without pausing
    // therefore gives two steps, "ab " and "cd".
    const bool goesOn = typing_ && typing_->field == name && typing_->version == history_.version() &&
                        typing_->adding == adding && now - typing_->last < kTypingPause &&
                        !StartsWord(before, text);
    History::Step step{std::move(next), history_.current().identity, ControlLabel(name)};
    // Counted before the amend, since a lower count afterwards is the only sign here that the
    // amended step was removed.
    const std::size_t stepsBefore = history_.undoSteps();
    if (goesOn ? history_.amend(std::move(step)) : history_.record(std::move(step))) {
        // Typed back to what it was before the step: the step went, and so did the typing.
        if (goesOn && history_.undoSteps() < stepsBefore) typing_.reset();
        else typing_ = Typing{std::string(name), adding, now, history_.version()};
    }
    return result;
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
    Settings next = settings();
    ResetPage(next, page);
    const std::string name = "Reset " + std::string(PageCaption(page));
    // A version is kept only if the reset changes something, and before the record, while
    // settings() still gives the old values.
    if (next != settings()) keepBefore(name);
    history_.record({std::move(next), history_.current().identity, name});
}

void Document::resetAll() {
    Settings next = settings();
    ResetAll(next);
    if (next != settings()) keepBefore("Reset everything");
    history_.record({std::move(next), history_.current().identity, "Reset everything"});
}

bool Document::undo() {
    // Checked first so that the history is not asked to go back past its first step; the result
    // tells the caller whether anything moved.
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

// Each check that can refuse comes before keepBefore, so a refused file leaves history and
// versions untouched. The returned message is empty on success.
Message Document::open(std::string_view text, std::string_view path) {
    const std::string_view fileName = platform::FileNameOf(path);
    // The wider limit is tested first, so a file over both limits gets the general refusal and one
    // between them is refused as a profile.
    if (text.size() > kOpenFileLimit) return tooLargeToOpen(path);
    if (text.size() > kSettingsFileLimit)
        return ProfileTooLarge(fileName);
    if (!LooksLikeSettingsFile(text)) return NotASettingsFile(fileName, text);
    Settings opened;
    if (Problems problems = LoadSettingsText(text, opened); !problems.empty())
        return ProfileNotOpened(fileName, problems);
    // The identity holds the settings as this program writes them, not the bytes of the file. A
    // file that differs only in layout thus opens without unsaved changes.
    const std::string written = WriteSettingsText(opened);
    auto identity = std::make_shared<ProfileIdentity>(ProfileIdentity{std::string(path), written, written});
    keepBefore("Open " + ProfileNameOf(path));
    history_.record({std::move(opened), std::move(identity), "Open " + ProfileNameOf(path)});
    return {};
}

// Changes nothing in the document, so the caller can put the question to the user before calling
// openScript. An empty optional means the text is not to be treated as a script: too large, a
// settings file, or not recognised by the import.
std::optional<Document::ScriptReading> Document::readScript(std::string_view text, std::string_view path) const {
    if (text.size() > kOpenFileLimit || LooksLikeSettingsFile(text)) return std::nullopt;
    ScriptReading reading{ImportScript(text), {}};
    if (reading.imported.verdict == ScriptImport::Verdict::NotAScript) return std::nullopt;
    // Only the Closest verdict brings a question; with any other verdict that gets here the
    // question stays empty.
    if (reading.imported.verdict == ScriptImport::Verdict::Closest)
        reading.question = ScriptLinesNotUnderstood(platform::FileNameOf(path), text, reading.imported);
    return reading;
}

void Document::openScript(const ScriptReading& reading, std::string_view path) {
    // An imported script has no profile of its own, so the path is empty and the defaults are the
    // saved text. The work then counts as unsaved unless the script yields exactly the default
    // settings.
    const std::string defaults = WriteSettingsText(Settings{});
    auto identity = std::make_shared<ProfileIdentity>(ProfileIdentity{"", defaults, defaults});
    keepBefore("Open " + std::string(FileName(path)));
    history_.record({reading.imported.settings, std::move(identity), "Open " + std::string(FileName(path))});
}

Message Document::pasteShareCode(std::string_view code) {
    Settings pasted;
    if (Problems problems = LoadShareCode(code, pasted); !problems.empty()) return ShareCodeNotOpened(problems);
    if (pasted != settings()) keepBefore("Paste Share Code");
    // The current identity is kept, so the pasted settings show as unsaved changes to the profile
    // already open rather than as another profile.
    history_.record({std::move(pasted), history_.current().identity, "Paste Share Code"});
    return {};
}

// Reads without touching the document. The refusal is written only on failure and is left as it
// was on success, unlike readProfile, which clears it first.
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
        refusal = ProfileTooLarge(fileName);
    else if (!LooksLikeSettingsFile(text))
        refusal = NotASettingsFile(fileName, text);
    else if (Problems problems = LoadSettingsText(text, read); !problems.empty())
        refusal = ProfileNotOpened(fileName, problems);
    // The message doubles as the failure flag: it was cleared above, and each failing branch fills
    // it.
    if (!refusal.empty()) return std::nullopt;
    return read;
}

// Copies the given pages from the other settings as one undo step and returns what could not be
// taken.
std::vector<std::string> Document::take(const Settings& theirs, std::span<const Page> pages, std::string_view what) {
    std::string name = "Take ";
    for (std::size_t i = 0; i < pages.size(); ++i) name += (i ? ", " : "") + std::string(PageCaption(pages[i]));
    // With pages the step is named like "Take A, B from X"; with none it is "Take X".
    name += pages.empty() ? std::string(what) : " from " + std::string(what);
    Settings next = settings();
    Taken taken = TakePages(next, theirs, pages);
    if (next != settings()) keepBefore(name);
    history_.record({std::move(next), history_.current().identity, std::move(name)});
    return std::move(taken.notTaken);
}

Document::SetupOffer Document::offerSetup(SetupKind kind, std::string_view name, std::size_t codeLength,
                                          const Settings& theirs) const {
    SetupOffer offer;
    // An empty review means that taking these settings would change no page. A share code then has
    // nothing left to do, while a profile can still be taken whole.
    offer.pages = review(theirs);
    if (!offer.pages.empty())
        offer.texts = SetupReview(kind, name, codeLength, workAtRisk(), untitled(), profileName());
    else if (kind == SetupKind::ShareCode)
        offer.nothingDone = ShareCodeChangesNothing();
    else
        offer.takeWhole = true;
    return offer;
}

void Document::saved(std::string_view path) {
    // Ends the typing run, so that a keystroke after the save starts its own undo step instead of
    // altering the one that was saved.
    endTyping();
    // The identity is changed in place, so earlier steps sharing it are measured against the new
    // saved text too: undoing past a save shows unsaved changes. The path is set before keepNow,
    // so that the version is filed under the new profile.
    ProfileIdentity& now = identity();
    now.path = path;
    now.savedText = now.cleanText = profileText();
    keepNow(VersionCause::Saved);
}

// ---- The recovery copy ---------------------------------------------------------------

std::string Document::recoveryText() const { return RecoveryText({settings(), profilePath(), clean()}); }

bool Document::offerRecovery(std::string_view text, std::string* why) {
    Problems problems;
    std::optional<Recovery> last = ReadRecoveryText(text, &problems);
    // Three problems read as the first one followed by " (and 2 more)". The caller may pass null
    // when it does not need the reason.
    if (!last && why) {
        *why = ProblemInWords(problems.front());
        if (problems.size() > 1) *why += " (and " + std::to_string(problems.size() - 1) + " more)";
    }
    // A copy marked clean is not offered, since that session ended with nothing left to save or
    // generate.
    if (last && !last->clean) offered_ = std::move(last);
    return offered_.has_value();
}

void Document::restore(std::optional<std::string_view> onDisk) {
    if (!offered_) return;
    // Taken out and cleared before use, so a second call finds no offer and does nothing.
    Recovery last = std::move(*offered_);
    offered_.reset();
    keepBefore("Restore last session");
    history_.record({std::move(last.settings), IdentityOf(last.profilePath, onDisk), "Restore last session"});
}

// Unsaved changes are measured against the profile as it is on disk; a
// profile that cannot be read counts as changed.
std::shared_ptr<ProfileIdentity> Document::IdentityOf(const std::string& path,
                                                      std::optional<std::string_view> onDisk) {
    std::string savedText;
    if (path.empty()) {
        savedText = WriteSettingsText(Settings{});
    } else if (onDisk) {
        // The file is read and written again before the comparison, so its layout does not count
        // as a change. If it cannot be read, savedText stays empty.
        Settings disk;
        if (LoadSettingsText(*onDisk, disk).empty()) savedText = WriteSettingsText(disk);
    }
    return std::make_shared<ProfileIdentity>(ProfileIdentity{path, savedText, savedText});
}

// ---- The whole work's snapshot ------------------------------------------------------

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kSnapshotKey = "padwright-work";

// Compact output on one line. With the replace handler, invalid UTF-8, possible in a path for
// example, becomes a replacement character; the default handler would throw.
std::string DumpJson(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

bool Document::Snapshot::clean() const {
    return WriteSettingsText(current().settings) == current().identity->cleanText;
}

// The profile's texts go as they are (they are only ever compared with the
// work's own settings text); the steps' settings as share codes, each made
// once and reused by the next snapshot, so that a snapshot after each action
// encodes only the step it added.
std::string Document::snapshotText() const {
    Json identities = Json::array(), steps = Json::array();
    // Keyed by pointer, not by content: steps that share an identity write one entry and refer to
    // it by index, so ReadSnapshot can make them share it again.
    std::map<const ProfileIdentity*, std::size_t> index;
    std::vector<std::pair<Settings, std::string>> codes;
    std::size_t reuse = 0;
    for (const History::Step& step : history_.steps()) {
        // index.size() is read before the insertion, so a new identity gets the position it is
        // about to take in the array: the first 0, the second 1.
        const auto [at, added] = index.try_emplace(step.identity.get(), index.size());
        if (added) {
            Json identity = {{"profile", step.identity->path}, {"saved", step.identity->savedText}};
            // Left out when equal to the saved text; ReadSnapshot then uses the saved text for
            // both.
            if (step.identity->cleanText != step.identity->savedText) identity["clean"] = step.identity->cleanText;
            identities.push_back(std::move(identity));
        }
        // The steps are in the same order as last time, a few gone from the front.
        std::size_t found = reuse;
        while (found < codes_.size() && found < reuse + 4 && !(codes_[found].first == step.settings)) ++found;
        if (found < codes_.size() && codes_[found].first == step.settings) {
            // Moving out of the cache is fine because the search goes on behind this entry and
            // codes_ is replaced after the loop.
            codes.push_back(std::move(codes_[found]));
            reuse = found + 1;
        } else {
            codes.emplace_back(step.settings, ShareCode(step.settings));
        }
        steps.push_back({{"settings", codes.back().second}, {"identity", at->second}, {"name", step.name}});
    }
    codes_ = std::move(codes);
    Json j;
    j[std::string(kSnapshotKey)] = kSnapshotFormat;
    j["identities"] = std::move(identities);
    j["steps"] = std::move(steps);
    // The number of steps before the current one, which is also the current step's index in the
    // list.
    j["at"] = history_.undoSteps();
    j["lastCopy"] = lastCopy_;
    return DumpJson(j);
}

// Builds the snapshot apart from any document and returns it only when each part has been read, so
// a caller does not see half of one.
std::optional<Document::Snapshot> Document::ReadSnapshot(std::string_view text, std::string* why) {
    const auto refuse = [&](std::string reason) -> std::optional<Snapshot> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // Tested before parsing, so that an oversized text costs no parsing time or memory.
    if (text.size() > kSnapshotTextLimit) return refuse("it is larger than a copy of the work can be");
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so is refused below.
    const Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    const auto field = [&](const Json& o, std::string_view key) -> const Json* {
        const auto it = o.find(key);
        return it == o.end() ? nullptr : &*it;
    };
    const Json* format = j.is_object() ? field(j, kSnapshotKey) : nullptr;
    if (!format || !format->is_number_integer()) return refuse("it is not a copy of the work that this program wrote");
    if (format->get<std::int64_t>() != kSnapshotFormat)
        return refuse("it was written by another Padwright (format " + std::to_string(format->get<std::int64_t>()) + ")");
    const Json *identities = field(j, "identities"), *steps = field(j, "steps"), *at = field(j, "at"),
               *lastCopy = field(j, "lastCopy");
    // The order matters: each field is tested for presence and type before it is read. The step
    // limit is the undo depth plus the current step, and each identity belongs to at least one
    // step, so there cannot be more identities than steps. A negative `at` fails the unsigned
    // test, and the range test keeps it inside the list.
    if (!identities || !identities->is_array() || !steps || !steps->is_array() || steps->empty() ||
        steps->size() > kHistoryDepth + 1 || identities->size() > steps->size() || !at ||
        !at->is_number_unsigned() || at->get<std::uint64_t>() >= steps->size() || !lastCopy ||
        !lastCopy->is_string() || lastCopy->get<std::string>().size() > kScriptInputLimit)
        return refuse("its undo steps cannot be read");
    std::vector<std::shared_ptr<ProfileIdentity>> known;
    const auto profileText = [](const Json* t) { return t && t->is_string() && t->get<std::string>().size() <= kSettingsFileLimit; };
    for (const Json& i : *identities) {
        const Json *profile = i.is_object() ? field(i, "profile") : nullptr,
                   *saved = i.is_object() ? field(i, "saved") : nullptr,
                   *clean = i.is_object() ? field(i, "clean") : nullptr;
        if (!profile || !profile->is_string() || !profileText(saved) || (clean && !profileText(clean)))
            return refuse("the profile of its undo steps cannot be read");
        const std::string savedText = saved->get<std::string>();
        // One shared object for each entry; steps naming the same index point to the same object,
        // so a later save reaches them together, as before the snapshot.
        known.push_back(std::make_shared<ProfileIdentity>(
            ProfileIdentity{profile->get<std::string>(), savedText, clean ? clean->get<std::string>() : savedText}));
    }
    Snapshot snapshot;
    for (std::size_t n = 0; n < steps->size(); ++n) {
        const Json& step = (*steps)[n];
        const Json *settings = step.is_object() ? field(step, "settings") : nullptr,
                   *identity = step.is_object() ? field(step, "identity") : nullptr,
                   *name = step.is_object() ? field(step, "name") : nullptr;
        // The identity index is checked against the list here because it is used unchecked just
        // below. Messages count steps from 1.
        if (!settings || !settings->is_string() || !identity || !identity->is_number_unsigned() ||
            identity->get<std::uint64_t>() >= known.size() || !name || !name->is_string())
            return refuse("undo step " + std::to_string(n + 1) + " cannot be read");
        History::Step read{{}, known[identity->get<std::size_t>()], ValidUtf8(name->get<std::string>())};
        if (const Problems problems = LoadShareCode(settings->get<std::string>(), read.settings); !problems.empty())
            return refuse("the settings of undo step " + std::to_string(n + 1) + " cannot be read (" +
                          problems.front().reason + ")");
        snapshot.steps.push_back(std::move(read));
    }
    snapshot.at = at->get<std::size_t>();
    snapshot.lastCopy = lastCopy->get<std::string>();
    return snapshot;
}

bool Document::restoreSnapshot(std::string_view text, std::string* why) {
    // Read in full before anything changes, so a refused text leaves the current work, typing and
    // offer as they are.
    std::optional<Snapshot> snapshot = ReadSnapshot(text, why);
    if (!snapshot) return false;
    // Must come before the history is replaced, or the version would hold the restored work
    // instead of the one being left.
    keepBefore("Restore last session");
    history_ = History(std::move(snapshot->steps), snapshot->at);
    lastCopy_ = std::move(snapshot->lastCopy);
    // The typing run refers to a version of the old history and must not carry on in the new one.
    typing_.reset();
    offered_.reset();
    return true;
}

// ---- Generate ------------------------------------------------------------------------------

Document::Generated Document::generate(const ClockTexts& clock) const {
    // The clock texts are checked before the generator runs, so a refused one is reported by name
    // and does not end up in a script.
    if (std::string why = ClockTextProblem(clock.time); !why.empty()) return {std::nullopt, ClockRefused("time", why)};
    if (std::string why = ClockTextProblem(clock.date); !why.empty()) return {std::nullopt, ClockRefused("date", why)};
    return checked(generator_(settings(), clock));
}

Document::Generated Document::generateTraced(const ClockTexts& clock) const {
    if (std::string why = ClockTextProblem(clock.time); !why.empty()) return {std::nullopt, ClockRefused("time", why)};
    if (std::string why = ClockTextProblem(clock.date); !why.empty()) return {std::nullopt, ClockRefused("date", why)};
    // Calls GenerateTraced directly, so a generator set in generator_ has no effect here; the
    // result passes the same check as in generate.
    return checked(GenerateTraced(settings(), clock));
}

Document::Generated Document::checked(GenerationResult result) {
    // Missing items are reported first, since without a complete result there is no script to
    // check.
    if (!result.ok()) return {std::nullopt, Refusal(result.missing)};
    // A script that fails the check means the generator is wrong.
    if (const std::vector<CheckProblem> problems = CheckScript(result.delivered()); !problems.empty())
        return {std::nullopt, CheckFailed(problems)};
    return {std::move(result), {}};
}

void Document::delivered(std::string_view script) {
    endTyping();
    lastCopy_ = script;
    // Only the clean text moves. The saved text stays, because delivering a script does not write
    // the profile.
    identity().cleanText = profileText();
    // The version keeps the clock texts alone when they and the settings
    // make the script again byte for byte; else the script itself.
    std::optional<ClockTexts> clock = CreationClock(script);
    if (clock) {
        // Regenerated for comparison only. If one byte differs, the clock is dropped and the
        // version stores the script itself, so it holds one or the other, not both.
        const GenerationResult again = generator_(settings(), *clock);
        if (!again.ok() || again.delivered() != script) clock.reset();
    }
    keepNow(VersionCause::Generated, {}, clock, clock ? std::string() : std::string(script));
}

// ---- Versions ------------------------------------------------------------------------------

void Document::keepNow(VersionCause cause, std::string action, std::optional<ClockTexts> clock, std::string script) {
    // Repeating the same act on unchanged work adds no version. Time, clock and script are not
    // compared, so a second delivery of the same settings leaves the first entry standing with its
    // own time.
    if (const Version* last = versions_.newest();
        last && last->cause == cause && last->settings == settings() && last->profilePath == profilePath() &&
        last->action == action)
        return;
    Version v;
    v.time = now_();
    v.cause = cause;
    v.action = std::move(action);
    v.settings = settings();
    v.profilePath = profilePath();
    v.clock = std::move(clock);
    v.script = std::move(script);
    versions_.keep(std::move(v));
}

void Document::keepBefore(std::string change) {
    if (untitled() && settings() == Settings{}) return;  // nothing to lose
    // Here the cause does not matter: if the newest version already holds this work, whether
    // saved, generated or named, it can be brought back from there.
    if (const Version* last = versions_.newest();
        last && last->settings == settings() && last->profilePath == profilePath())
        return;
    keepNow(VersionCause::Before, std::move(change));
}

// Has no test for duplicates, unlike keepNow, so each call adds an entry. An empty name leaves
// `named` at 0.
const Version& Document::keepVersion(std::string_view name) {
    Version v;
    v.time = now_();
    v.cause = VersionCause::Kept;
    v.name = VersionName(name);
    v.named = v.name.empty() ? 0 : v.time;
    v.settings = settings();
    v.profilePath = profilePath();
    return versions_.keep(std::move(v));
}

std::vector<std::string> Document::versionChanges(std::string_view id) const {
    const Version* v = versions_.find(id);
    // An unknown id gives an empty list, while the oldest version, which has nothing to be
    // compared with, gives a line saying so.
    if (!v) return {};
    const Version* before = versions_.before(id);
    if (!before) return {"The oldest version kept"};
    return ChangesInWords(*before, *v);
}

Document::VersionScript Document::versionScript(const Version& v, const ClockTexts& clock) const {
    // A stored script is returned as it is. Otherwise the version's own clock is used if it has
    // one, and the caller's only as a last resort.
    if (!v.script.empty()) return {v.script, {}};
    const GenerationResult result = generator_(v.settings, v.clock ? *v.clock : clock);
    if (!result.ok()) return {{}, Refusal(result.missing)};
    return {std::string(result.delivered()), {}};
}

std::optional<Document::Comparison> Document::compareVersions(std::string_view a, std::string_view b) const {
    const Version *first = versions_.find(a), *second = versions_.find(b);
    if (!first || !second) return std::nullopt;
    const auto& list = versions_.list();
    const auto place = [&](const Version* v) { return v - list.data(); };
    // Puts the two in list order, whichever way they were asked for. Both pointers must point into
    // the same list for the subtraction to be valid.
    if (place(first) > place(second)) std::swap(first, second);
    Comparison c{*first, *second, ChangesInWords(*first, *second), {}, {}, {}, {}};
    // A version without a script of its own is generated with the other's
    // clock, so that the creation line differs only between two deliveries.
    const auto clockOf = [](const Version& v) -> std::optional<ClockTexts> {
        if (v.clock) return v.clock;
        if (!v.script.empty()) return CreationClock(v.script);
        return std::nullopt;
    };
    // Read once, so that two versions without any clock are generated with the same texts and do
    // not differ by the moment of generation.
    const ClockTexts now = clockTexts();
    c.olderScript = versionScript(*first, clockOf(*second).value_or(now));
    c.newerScript = versionScript(*second, clockOf(*first).value_or(now));
    // Without both scripts there is nothing to set side by side; the changes in words are still
    // returned, next to the refusal.
    if (!c.olderScript.refusal.empty() || !c.newerScript.refusal.empty()) return c;
    const std::vector<std::string_view> before = SplitLines(c.olderScript.text), after = SplitLines(c.newerScript.text);
    // The split lines are views into the scripts' text, so each row gets a string of its own.
    for (const DiffRow& row : DiffRows(before, after)) c.lines.push_back({row.kind, row.line, std::string(row.text)});
    const int changed = ChangedLineCount(DiffLines(before, after));
    c.linesSummary = changed == 0   ? std::string("The scripts are the same line for line")
                     : changed == 1 ? std::string("1 line changed")
                                    : std::to_string(changed) + " lines changed";
    return c;
}

bool Document::bringBack(std::string_view id, std::optional<std::string_view> onDisk) {
    const Version* found = versions_.find(id);
    if (!found) return false;
    const Version v = *found;  // keeping the work first may drop it from the list
    const std::string what = v.name.empty() ? std::string() : Quoted(v.name);
    const std::string step = what.empty() ? std::string("Bring back version") : "Bring back " + what;
    // Keeps the current work before the record below replaces it.
    keepBefore(step);
    // onDisk has to be the content of the version's own profile, not of the one now open, since
    // unsaved changes are measured against it.
    history_.record({v.settings, IdentityOf(v.profilePath, onDisk), step});
    keepNow(VersionCause::BroughtBack, what);
    return true;
}

}  // namespace padwright
