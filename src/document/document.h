// The player's work and every operation the front ends offer on it: the
// settings, the profile they belong to, the undo history (each step carrying
// the profile too), the last script copied, and the rules and messages of
// opening, saving, restoring and generating. The window and the page call
// these and redraw from what they read back; they keep no copy of it.
// Files are read and written by the front ends; the document deals in texts.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/history.h"
#include "document/messages.h"
#include "document/review.h"
#include "document/trial.h"
#include "document/versions.h"
#include "generator/frame.h"
#include "import/script_import.h"
#include "import/share_code.h"
#include "settings/find.h"
#include "settings/model.h"
#include "settings/profile.h"
#include "settings/settings.h"
#include "text/line_diff.h"

namespace padwright {

// The format of the whole work's snapshot text, and the longest one read
// (far above what 200 steps and a last copy take).
inline constexpr int kSnapshotFormat = 1;
inline constexpr std::size_t kSnapshotTextLimit = 24 << 20;

// A pause in typing this long ends its undo step.
inline constexpr std::chrono::milliseconds kTypingPause{1000};

// A script's file name for the profile's name: "Untitled.gpc", "Night.gpc".
std::string ScriptFileName(std::string_view profileName);

// Whether a number can take a step down (direction < 0) or up.
bool CanStep(const Number& number, int direction);

class Document {
public:
    using Generator = std::function<GenerationResult(const Settings&, const ClockTexts&)>;
    using Clock = std::function<ClockTexts()>;
    // The time that tells a pause in typing; tests put their own in.
    using Ticks = std::function<std::chrono::steady_clock::time_point()>;
    // Milliseconds since 1970 (UTC), for the times of versions.
    using Now = std::function<std::int64_t()>;

    // The defaults the window starts on, untitled.
    Document();
    // Untitled work on these settings (the command line's).
    explicit Document(const Settings& settings);

    const Settings& settings() const { return history_.current().settings; }

    // ---- The profile -------------------------------------------------------
    const std::string& profilePath() const { return identity().path; }
    bool untitled() const { return profilePath().empty(); }
    // "Untitled", or the file's name without the profile's suffix (.json).
    std::string profileName() const;
    // The settings differ from the profile as on disk (untitled: from the
    // defaults); the profile strip marks it.
    bool unsavedChanges() const;
    // Nothing done since the last save, open or Generate.
    bool clean() const;
    // Replacing or closing the work now would lose something: changes to a
    // named profile, or untitled work never saved or generated.
    bool workAtRisk() const { return untitled() ? !clean() : unsavedChanges(); }
    std::string unsavedQuestion() const { return UnsavedQuestion(untitled(), profileName()); }
    // Asked before a share code replaces work at risk; yes replaces it.
    std::string shareQuestion() const { return ReplaceWithSharedQuestion(untitled(), profileName()); }

    // ---- Editing: each a user action and one undo step ---------------------
    ActionResult clickSwitch(std::string_view name);
    void clickLogo(Logo logo);
    ActionResult stepNumber(std::string_view name, int direction);
    ActionResult setNumber(std::string_view name, int value);
    // Typing in a name field: one step per word or pause, as editors keep
    // it. Edits of the same field fold into one step until a word begins
    // (a letter typed after a blank), typing pauses for kTypingPause, it
    // turns from adding to deleting or back, or anything else is done.
    ActionResult setText(std::string_view name, std::string_view text);
    // The field was left: the next typing in it is a step of its own.
    void endTyping() { typing_.reset(); }
    void setTicks(Ticks ticks) { ticks_ = std::move(ticks); }
    ActionResult setChoice(std::string_view name, std::string_view entry);
    ActionResult pickBinding(std::string_view name, int index);
    ActionResult pickBindingEntry(std::string_view name, std::string_view entry);
    void resetPage(Page page);
    void resetAll();

    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    // Each brings back the settings and the profile of the step; false when
    // there is none.
    bool undo();
    bool redo();
    // "Undo: Open p1", "Redo: Drop Shot"; "Undo" / "Redo" when there is none.
    std::string undoText() const;
    std::string redoText() const;

    // ---- Opening and saving ------------------------------------------------
    // Opens a profile from the text of the file at `path`, all or nothing,
    // under the rules and limits of the command line. An empty message when
    // it was opened; otherwise why not, and nothing changed.
    Message open(std::string_view text, std::string_view path);
    // The most bytes of a file the front ends read for open() and
    // readScript(): a script's limit, which is import's (a settings file is
    // refused past its own, smaller one).
    static constexpr std::size_t kOpenFileLimit = kScriptImportLimit;
    // Why a file past kOpenFileLimit is not opened.
    static Message tooLargeToOpen(std::string_view path);
    // A script this program wrote, recognised by its content: the settings
    // read back from it and, when some of its lines are not ones it writes
    // for them, the question to ask before applying (empty when it reads
    // back exactly). Nothing when the text is no such script; open() then
    // says what it is.
    struct ScriptReading {
        ScriptImport imported;
        Message question;
    };
    std::optional<ScriptReading> readScript(std::string_view text, std::string_view path) const;
    // Applies a script's settings as one undo step. The work is untitled
    // then (a script is no profile) and counts as unsaved.
    void openScript(const ScriptReading& reading, std::string_view path);

    // ---- Share codes -----------------------------------------------------------
    std::string shareCode() const { return ShareCode(settings()); }
    // Replaces the settings with a code's, all or nothing, as one undo step;
    // the profile stays the same and so shows the changes. An empty message
    // when it was opened; otherwise why not, and nothing changed.
    Message pasteShareCode(std::string_view code);

    // ---- Another setup: review it, then take all or some of its pages --------
    // A pasted code or link, a profile's text: the settings it holds, read as
    // Paste and Open read them, without changing the work; nothing, and why
    // in `refusal`, when it cannot be read. A script: readScript().
    std::optional<Settings> readShareCode(std::string_view code, Message& refusal) const;
    std::optional<Settings> readProfile(std::string_view text, std::string_view path, Message& refusal) const;
    // What taking `theirs` would change, page by page (empty: nothing).
    std::vector<PageReview> review(const Settings& theirs) const { return ReviewChanges(settings(), theirs); }
    // Takes the chosen pages of `theirs` (every page when none are given) as
    // one undo step, "Take BUTTONS, AIM ASSIST from <what>", each control set
    // as a player sets it; the profile stays and so shows the changes. The
    // bindings left as they were, in words (empty when every one was taken).
    std::vector<std::string> take(const Settings& theirs, std::span<const Page> pages, std::string_view what);
    // How both front ends offer another setup: the review of what it
    // changes, or, when nothing differs, a file just opened (it becomes the
    // work's profile or script without a question) and a code said to
    // change nothing, with nothing done.
    struct SetupOffer {
        std::vector<PageReview> pages;  // empty when nothing differs
        ReviewTexts texts;              // the review's words, while there are pages
        bool takeWhole = false;         // nothing differs: open it as it is
        Message nothingDone;            // nothing differs and nothing is taken: why
    };
    // `name`: the file's name ("" for a code); `codeLength`: the code's characters.
    SetupOffer offerSetup(SetupKind kind, std::string_view name, std::size_t codeLength,
                          const Settings& theirs) const;

    // The work as a settings file, for Save.
    std::string profileText() const { return WriteSettingsText(settings()); }
    // The front end wrote profileText() to `path`: the work is that profile now.
    void saved(std::string_view path);

    // ---- The recovery copy ---------------------------------------------------
    std::string recoveryText() const;
    // Offers a copy left by an earlier session, when it holds work not saved
    // or generated; false when nothing is offered. A copy is offered whole or
    // not at all; when it cannot be read whole, `why` says so in words.
    bool offerRecovery(std::string_view text, std::string* why = nullptr);
    const std::optional<Recovery>& offeredRecovery() const { return offered_; }
    // Brings back the offered work as one undo step. `onDisk` is the text of
    // its profile's file as it is now (nothing when untitled or unreadable),
    // against which its unsaved changes are measured.
    void restore(std::optional<std::string_view> onDisk);
    void dismissRecovery() { offered_.reset(); }

    // ---- The whole work, as the page keeps it --------------------------------
    // The snapshot text of the whole work: every undo step with its settings
    // and profile (name, the text it was opened or saved with, the text last
    // clean), where the work stands among them, and the last copy. A page
    // keeps it for a reload or a restart after a fault, and offers a closed
    // tab's at the next visit.
    std::string snapshotText() const;
    // A snapshot read back whole, or nothing and why in `why`.
    struct Snapshot {
        std::deque<History::Step> steps;
        std::size_t at = 0;
        std::string lastCopy;
        const History::Step& current() const { return steps[at]; }
        // Nothing done since it was last saved, opened or generated: nothing to offer.
        bool clean() const;
    };
    static std::optional<Snapshot> ReadSnapshot(std::string_view text, std::string* why = nullptr);
    // The work becomes the snapshot's, history and last copy included; the
    // work before is kept as a version first (unless it is the untouched
    // defaults). False, and nothing changed, when it does not read back whole.
    bool restoreSnapshot(std::string_view text, std::string* why = nullptr);

    // ---- The clock -----------------------------------------------------------
    // The clock texts of the creation line, read when asked: by default the
    // system's clock after the regional settings. A front end with a clock of
    // its own (the page's browser), or a test, puts it in.
    ClockTexts clockTexts() const { return clock_(); }
    void setClock(Clock clock) { clock_ = std::move(clock); }

    // ---- Generate ------------------------------------------------------------
    struct Generated {
        std::optional<GenerationResult> result;  // none when refused
        Message refusal;
    };
    // The script for the work and clock, or why it is refused: a clock text
    // the header cannot hold, a binding the script uses with no button, a
    // script failing the check.
    Generated generate(const ClockTexts& clock) const;
    Generated generate() const { return generate(clockTexts()); }
    // The same, each line with the place in the code that wrote it
    // (script.places()); always the program's own generator.
    Generated generateTraced(const ClockTexts& clock) const;
    // The script left the program (clipboard or file): the preview marks
    // changes against it, and the work counts as clean.
    void delivered(std::string_view script);
    const std::string& lastCopy() const { return lastCopy_; }
    // The script as it stands, unchecked, for the preview.
    GenerationResult script(const ClockTexts& clock) const { return generator_(settings(), clock); }
    GenerationResult script() const { return script(clockTexts()); }
    // A trial run of the script as it stands (the Try it view).
    Trial trial() const { return Trial(settings(), script()); }
    GenerationResult tracedScript(const ClockTexts& clock) const { return GenerateTraced(settings(), clock); }
    // Tests put a faulty generator in.
    void setGenerator(Generator generator) { generator_ = std::move(generator); }

    // ---- Versions --------------------------------------------------------------
    // Kept by the operations above: at each delivered script and Save, and
    // before Open, opening a script, a share code, Reset, Restore, Take and
    // bringing a version back (unless the work is the newest version already,
    // or the untouched defaults).
    const Versions& versions() const { return versions_; }
    // The versions text the front end keeps, and reading one back in beside
    // these (another window's or tab's, or an earlier session's).
    std::string versionsText() const { return versions_.text(); }
    VersionsReading readVersions(std::string_view text) { return versions_.merge(text); }
    // Names a version; false when there is none with that id.
    bool nameVersion(std::string_view id, std::string_view name) { return versions_.name(id, name, now_()); }
    // Keeps the work as it stands as a version of that name.
    const Version& keepVersion(std::string_view name);
    // What changed from the version before, one line a page in the share
    // review's words; "The first version kept" for the oldest, "No change"
    // when the settings and profile are the same.
    std::vector<std::string> versionChanges(std::string_view id) const;
    // A version's script: a delivered one as it was delivered, any other
    // generated for its settings with `clock`. Empty text and why in
    // `refusal` when its settings make no script.
    struct VersionScript {
        std::string text;
        Message refusal;
    };
    VersionScript versionScript(const Version& v, const ClockTexts& clock) const;
    // Two versions side by side, the older first: setting by setting in the
    // share review's words, and as script lines. A version without a
    // delivered script is generated with the other's clock (or the
    // document's), so that only real changes show.
    struct ComparedLine {
        DiffRow::Kind kind;
        int line;  // as DiffRow's
        std::string text;
    };
    struct Comparison {
        Version older, newer;
        std::vector<std::string> settings;  // one line a page, as versionChanges()
        VersionScript olderScript, newerScript;
        std::vector<ComparedLine> lines;
        std::string linesSummary;  // "12 lines changed", "The scripts are the same line for line"
    };
    std::optional<Comparison> compareVersions(std::string_view a, std::string_view b) const;
    // Brings a version back as one undo step, with its profile: `onDisk` is
    // that profile's file as it is now (as for restore()). The work before
    // is kept as a version first, and the work brought back is a new
    // version. False when there is no such version.
    bool bringBack(std::string_view id, std::optional<std::string_view> onDisk);
    // Tests put a clock of their own in.
    void setNow(Now now) { now_ = std::move(now); }

    // ---- Find ----------------------------------------------------------------
    std::vector<FoundControl> find(std::string_view query) const { return FindControls(query); }

private:
    ProfileIdentity& identity() const { return *history_.current().identity; }
    // Runs one user action on a copy of the settings and keeps the result as
    // a step named `name` when it succeeds.
    ActionResult act(std::string name, const std::function<ActionResult(Settings&)>& action);
    // Keeps the work as a version before `change` replaces much of it.
    void keepBefore(std::string change);
    // Keeps the work as a version of that cause unless the newest version
    // is the same work kept for the same cause.
    void keepNow(VersionCause cause, std::string action = {}, std::optional<ClockTexts> clock = {},
                 std::string script = {});
    // The identity of a profile brought back: unsaved changes are measured
    // against `onDisk`, its file as it is now.
    static std::shared_ptr<ProfileIdentity> IdentityOf(const std::string& path,
                                                       std::optional<std::string_view> onDisk);

    // The typing the newest step holds, while it may go on.
    struct Typing {
        std::string field;
        bool adding;
        std::chrono::steady_clock::time_point last;
        std::uint64_t version;  // the history's, right after the last key
    };
    // Refuses a script with bindings missing or failing the check.
    static Generated checked(GenerationResult result);

    History history_;
    std::optional<Typing> typing_;
    Ticks ticks_;
    std::optional<Recovery> offered_;
    std::string lastCopy_;
    Generator generator_;
    Clock clock_;
    Versions versions_;
    Now now_;
    // The steps' share codes of the last snapshot, for the next one.
    mutable std::vector<std::pair<Settings, std::string>> codes_;
};

}  // namespace padwright
