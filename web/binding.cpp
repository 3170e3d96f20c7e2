// The browser edition's binding: the descriptor tables and the page layout as
// JSON, the model operations on one working state, settings files, the clock
// text and Generate. The page calls these and redraws from pw_state(); it
// keeps no rule of its own. Its calls are the rows of exports.def.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "check/script_check.h"
#include "document/document.h"
#include "document/messages.h"
#include "document/preview.h"
#include "document/script_places.h"
#include "document/trial.h"
#include "document/trial_view.h"
#include "generator/clock_texts.h"
#include "platform/posix_locale.h"
#include "generator/frame.h"
#include "settings/find.h"
#include "settings/labels.h"
#include "settings/model.h"
#include "settings/mod_groups.h"
#include "settings/profile.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "layout/page_layout.h"
#include "layout/tool_texts.h"
#include "layout/window_texts.h"

// The calls, declared from their table; each definition below must match.
#define PADWRIGHT_RESULT_text const char*
#define PADWRIGHT_RESULT_json const char*
#define PADWRIGHT_RESULT_number int
#define PADWRIGHT_RESULT_none void
extern "C" {
#define PADWRIGHT_EXPORT(name, result, work, parameters) EMSCRIPTEN_KEEPALIVE PADWRIGHT_RESULT_##result pw_##name parameters;
#include "exports.def"
#undef PADWRIGHT_EXPORT
}

using Json = nlohmann::ordered_json;

// Asks the player a yes/no question in the browser's own box.
EM_JS(int, AskPlayer, (const char* caption, const char* text), {
    return window.confirm(UTF8ToString(caption) + "\n\n" + UTF8ToString(text)) ? 1 : 0;
});

// The browser's clock as the page reads it (its clockInputs, handed to the
// module when it was made): the locale's time pattern in strftime's
// conversions, its designators, its short date, and the local time now; as
// JSON, or "" when the page gave none.
EM_JS(char*, BrowserClockInputs, (), {
    const read = Module["clockInputs"];
    return allocateUTF8(read ? JSON.stringify(read()) : "");
});

namespace padwright {
namespace {

// The creation line's clock texts from the browser's clock, under the
// command line's rules; empty texts, which Generate refuses, when the page
// gave no clock.
ClockTexts BrowserClock() {
    char* raw = BrowserClockInputs();
    const Json in = Json::parse(raw ? raw : "", nullptr, false);
    std::free(raw);
    if (!in.is_object()) return {};
    const auto text = [&](const char* key) { return in.value(key, std::string()); };
    const auto number = [&](const char* key) { return in.value(key, 0); };
    std::tm local{};
    local.tm_year = number("year") - 1900;
    local.tm_mon = number("month") - 1;
    local.tm_mday = number("day");
    local.tm_hour = number("hour");
    local.tm_min = number("minute");
    local.tm_sec = number("second");
    ClockFormats formats;
    formats.time = text("pattern");
    formats.am = text("am");
    formats.pm = text("pm");
    formats.date = text("date");
    formats.codeset = "UTF-8";
    return ClockTextsFrom(local, formats, LC_GLOBAL_LOCALE);
}

// The player's work: the same document core as the window's, reading the
// browser's clock when it generates.
Document& Doc() {
    static Document doc = [] {
        Document d;
        d.setClock(BrowserClock);
        return d;
    }();
    return doc;
}

HintState& Hints() {
    static HintState hints;
    return hints;
}

// Results stay alive until the next call that returns text; pw_result_length
// gives their length.
std::string& Held() {
    static std::string held;
    return held;
}
const char* Hand(std::string text) {
    Held() = std::move(text);
    return Held().c_str();
}

// Texts come in as bytes and a length, copied by the page into the heap: any
// size the heap holds, NUL bytes included.
std::string_view In(const char* bytes, int length) {
    return length > 0 ? std::string_view(bytes, static_cast<std::size_t>(length)) : std::string_view();
}

std::string MessageJson(const Message& m) {
    return Json{{"ok", m.empty()}, {"caption", m.caption}, {"text", m.text}}.dump();
}

std::string_view KindName(Kind kind) {
    switch (kind) {
        case Kind::Switch: return "switch";
        case Kind::Number: return "number";
        case Kind::Text: return "text";
        case Kind::Choice: return "choice";
    }
    return "";
}

std::string_view PositionName(Position p) {
    switch (p) {
        case Position::Single: return "single";
        case Position::Hold: return "hold";
        case Position::Press: return "press";
    }
    return "";
}

std::string_view FamilyName(Family f) { return f == Family::WithKeys ? "withKeys" : "buttonsOnly"; }

std::string_view UnitOf(std::string_view name) {
    for (const Unit& u : Units())
        if (u.control == name) return u.text;
    return {};
}

Json Strings(std::span<const std::string_view> lines) {
    Json a = Json::array();
    for (std::string_view l : lines) a.push_back(l);
    return a;
}

Json SettingItem(const SettingDescriptor& d) {
    Json j = {{"kind", KindName(d.kind)}, {"name", d.name}, {"spoken", SpokenName(d.name)}};
    // A control whose row has a picture for a label is described by its hint.
    if (const std::string_view about = SpokenDescription(d.name); !about.empty()) j["description"] = about;
    switch (d.kind) {
        case Kind::Switch: j["default"] = d.defaultSwitch; break;
        case Kind::Number: j["default"] = d.defaultNumber; break;
        case Kind::Text:
        case Kind::Choice: j["default"] = d.defaultText; break;
    }
    if (d.kind == Kind::Switch) j["small"] = IsSmallSwitch(d);
    if (d.kind == Kind::Number) {
        j["min"] = d.min;
        j["max"] = d.max;
        j["step"] = d.step;
        j["unit"] = UnitOf(d.name);
    }
    if (d.kind == Kind::Text) j["maxLength"] = kNameLineMax;
    if (d.kind == Kind::Choice) j["entries"] = Strings(d.entries);
    // A hint the model shows on the control itself, once the pointer has
    // moved over one of its kind.
    j["gatedHint"] = IsModelGatedHint(d.name, d.hint);
    return j;
}

Json BindingItem(const BindingDescriptor& b) {
    return {{"kind", "binding"}, {"name", b.name}, {"spoken", SpokenName(b.name)}, {"family", FamilyName(b.family)},
            {"position", PositionName(b.position)}, {"default", b.defaultEntry}};
}

Json Panel(Page page, const PanelPlacement& placement) {
    Json j = {{"panel", placement.panel}, {"heading", placement.heading}};
    // The two panels that hold no settings say so by their kind.
    if (placement.panel == kCreditsPanel) j["kind"] = "credits";
    else if (placement.panel == kPictureButtonsPanel) j["kind"] = "pictureButtons";
    else j["kind"] = "controls";
    if (placement.panel == kCreditsPanel || placement.panel == kPictureButtonsPanel) return j;
    const PanelNotes* notes = NotesOf(page, placement.panel);
    j["notesTop"] = notes ? Strings(notes->top) : Json::array();
    j["notesBottom"] = notes ? Strings(notes->bottom) : Json::array();
    Json columns = Json::array();
    const auto rows = PanelRows(page, placement);
    for (std::size_t c = 0; c < rows.size(); ++c) {
        Json col = {{"rows", Json::array()},
                    {"notes", notes && c < notes->perColumn.size() ? Strings(notes->perColumn[c])
                                                                    : Json::array()}};
        for (const PanelRow& row : rows[c]) {
            const PanelRowItem& first = row.items.front();
            const std::string_view firstName = first.setting ? first.setting->name : first.binding->name;
            Json r = {{"label", row.label}, {"labelFor", firstName}};
            r["labelHint"] = HintFor(HintState{}, firstName);
            r["underlined"] = IsAimAssistSwitch(firstName);
            Json subs = Json::array();
            for (const SubHeading& sub : SubHeadings())
                if (sub.before == firstName) subs.push_back(sub.text);
            r["subheadings"] = subs;
            if (const ControllerPicture* pic = first.setting ? ControllerPictureOf(firstName) : nullptr) {
                r["picture"] = {{"object", pic->objectName},
                                {"logo", LookOf(pic->logo).picture},
                                {"spoken", LookOf(pic->logo).spoken},
                                {"index", static_cast<int>(pic->logo)},
                                {"hint", pic->hint}};
            }
            Json items = Json::array();
            for (const PanelRowItem& item : row.items)
                items.push_back(item.setting ? SettingItem(*item.setting) : BindingItem(*item.binding));
            r["items"] = items;
            col["rows"].push_back(r);
        }
        columns.push_back(col);
    }
    j["columns"] = columns;
    return j;
}

Json ScriptColours() {
    Json looks = Json::array();
    for (const ColourLook& look : kColourLooks) looks.push_back({{"rgb", look.rgb}, {"bold", look.bold}});
    return looks;
}

// The window's keys as the page reads a key press: its modifiers, and the
// key as the browser names it ("z", "PageUp", "F5").
Json Keys() {
    Json keys = Json::array();
    for (const KeyAction& k : kKeyActions) {
        Json row = {{"action", k.action}, {"ctrl", false}, {"shift", false}, {"alt", false}};
        std::string_view rest = k.keys;
        for (std::size_t plus = rest.find('+'); plus != std::string_view::npos; plus = rest.find('+')) {
            const std::string_view modifier = rest.substr(0, plus);
            row[modifier == "Ctrl" ? "ctrl" : modifier == "Shift" ? "shift" : "alt"] = true;
            rest.remove_prefix(plus + 1);
        }
        std::string key(rest);
        if (key == "PgUp") key = "PageUp";
        else if (key == "PgDown") key = "PageDown";
        else if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') key[0] = static_cast<char>(key[0] - 'A' + 'a');
        row["key"] = key;
        keys.push_back(row);
    }
    return keys;
}

Json Texts() {
    return {{"resetButton", kResetButton}, {"resetTooltip", kResetTooltip}, {"resetPage", kResetPage},
            {"resetAll", kResetAll}, {"saveProfileAs", kSaveProfileAsCaption}, {"noRecentProfiles", kNoRecentProfiles},
            {"clearRecentList", kClearRecentList}, {"copyShareCode", kCopyShareCode},
            {"pasteShareCode", kPasteShareCode}, {"findSetting", kFindSetting}, {"previewTitle", kPreviewTitle},
            {"previousChange", kPreviousChange}, {"nextChange", kNextChange}, {"noScript", kNoScript},
            {"toolsStrip", kToolsStrip}, {"profileMenu", kProfileMenu},
            {"save", kAnswerSave}, {"discard", kAnswerDiscard}, {"cancel", kAnswerCancel}, {"yes", kAnswerYes},
            {"shareCodeToPaste", kShareCodeToPaste}};
}

// The Try it view's words.
Json TryItTexts() {
    return {{"title", kTryItTitle}, {"button", kTryItButton}, {"tooltip", kTryItTooltip}, {"note", kTrialNote},
            {"oled", kOledHeading}, {"faults", kFaultsHeading}, {"mods", kModsHeading}, {"inputs", kInputsHeading},
            {"outputs", kOutputsHeading}, {"strip", kStripHeading}, {"keys", kKeysHeading}, {"bound", kBoundHeading},
            {"quickToggles", kQuickTogglesHeading}, {"menuSwitches", kMenuSwitchesHeading},
            {"menuValues", kMenuValuesHeading}, {"noMods", kNoModsHeading}, {"noFaults", kNoFaults},
            {"stripEmpty", kStripEmpty}, {"pause", kPauseButton}, {"goOn", kGoOnButton}, {"pauseTooltip", kPauseTooltip},
            {"restart", kRestartButton}, {"restartTooltip", kRestartTooltip}, {"close", kCloseTryIt},
            {"padHint", kPadHintTouch}};
}

// The versions view's words.
Json VersionsTexts() {
    Json columns = Json::array();
    for (std::string_view c : kVersionColumns) columns.push_back(c);
    return {{"button", kVersionsButton}, {"tooltip", WithKeys(kVersionsTooltip, "versions")},
            {"title", kVersionsTitle}, {"columns", columns}, {"chooseOne", kChooseVersion},
            {"chooseOneOrTwo", kChooseOneOrTwo}, {"oldest", kOldestVersion}, {"settingsTab", kVersionSettingsTab},
            {"linesTab", kVersionLinesTab}, {"name", kNameVersion}, {"nameTooltip", kNameVersionTooltip},
            {"nameCaption", kNameVersionCaption}, {"keep", kKeepVersion}, {"keepTooltip", kKeepVersionTooltip},
            {"keepCaption", kKeepVersionCaption}, {"namePrompt", kVersionNamePrompt}, {"bringBack", kBringBack},
            {"bringBackTooltip", kBringBackTooltip}, {"export", kExportVersion}, {"exportProfile", kExportProfile},
            {"exportScript", kExportScript}, {"exportShareCode", kExportShareCode}, {"close", kCloseVersions},
            {"nameLimit", kVersionNameLimit}};
}

std::string Tables() {
    Json pages = Json::array();
    for (int i = 0; i < kPageCount; ++i) {
        const Page page = static_cast<Page>(i);
        Json p = {{"name", PageName(page)}, {"caption", PageCaption(page)}};
        Json bands = Json::array();
        for (const LayoutBand& band : LayoutOf(page).bands) {
            Json b = {{"atBottom", band.atBottom}, {"columns", Json::array()}};
            for (const LayoutColumn& column : band.columns) {
                Json col = Json::array();
                for (const PanelPlacement& placement : column.panels) col.push_back(Panel(page, placement));
                b["columns"].push_back(col);
            }
            bands.push_back(b);
        }
        p["bands"] = bands;
        p["bottomNote"] = Strings(BottomNote(page));
        pages.push_back(p);
    }
    Json credits = Json::array();
    for (const CreditGroup& g : Credits()) credits.push_back({{"heading", g.heading}, {"names", Strings(g.names)}});
    Json links = {{"btnDonate", PADWRIGHT_DONATE_URL},
                  {"btnYoutube", PADWRIGHT_VIDEO_URL},
                  {"btnManualP", "guide.html"},
                  {"btnManual", PADWRIGHT_GUIDE_FOLDER_URL}};
    Json pictureButtons = Json::array();
    for (const PictureButtonLook& b : kPictureButtons) {
        char color[8];
        std::snprintf(color, sizeof color, "#%02x%02x%02x", b.red, b.green, b.blue);
        pictureButtons.push_back({{"object", b.object}, {"color", color}, {"title", b.title}, {"subtitle", b.subtitle}});
    }
    Json j = {{"caption", kWindowCaption},
              {"bannerTitle", kBannerTitle},
              {"pages", pages},
              {"pictureButtons", pictureButtons},
              {"fontFamilies", Strings(kFontFamilies)},
              {"credits", credits},
              {"links", links},
              {"vocabularies", {{"ps4", Strings(kPs4Buttons)}, {"xb1", Strings(kXb1Buttons)},
                                {"keys", Strings(kKeyboardKeys)}}},
              {"completion", {{"caption", kCompletionCaption}, {"text", kCompletionMessage}}},
              {"refusalCaption", kRefusalCaption},
              {"openFileLimit", Document::kOpenFileLimit},
              {"unsavedCaption", kUnsavedCaption},
              {"resetAll", {{"caption", ResetAllQuestion().caption}, {"text", ResetAllQuestion().text}}},
              {"tooLong", {{"caption", TextTooLong().caption}, {"text", TextTooLong().text}}},
              {"pageSteps", kPageSteps},
              {"texts", Texts()},
              {"tryIt", TryItTexts()},
              {"versions", VersionsTexts()},
              {"keys", Keys()},
              {"scriptColours", ScriptColours()}};
    return j.dump();
}

std::string StateJson(const Settings& s) {
    Json values = Json::object();
    // A number's text as shown, and whether it can step down and up.
    Json numbers = Json::object();
    for (const SettingDescriptor& d : SettingDescriptors()) {
        switch (d.kind) {
            case Kind::Switch: values[std::string(d.name)] = s.*std::get<bool Settings::*>(d.member); break;
            case Kind::Number: {
                const Number& n = s.*std::get<Number Settings::*>(d.member);
                values[std::string(d.name)] = n.value;
                numbers[std::string(d.name)] = {{"text", NumberText(n.value, UnitOf(d.name))},
                                                {"down", CanStep(n, -1)}, {"up", CanStep(n, 1)}};
                break;
            }
            case Kind::Text:
            case Kind::Choice: values[std::string(d.name)] = s.*std::get<std::string Settings::*>(d.member); break;
        }
    }
    Json bindings = Json::object();
    for (const BindingDescriptor& b : BindingDescriptors()) bindings[std::string(b.name)] = (s.*b.member).index;
    Json lists = Json::object();
    for (Family f : {Family::WithKeys, Family::ButtonsOnly}) {
        Json entries = Json::array();
        for (int i = 0; i < EntryCount(s, f); ++i) entries.push_back(EntryAt(s, f, i));
        lists[std::string(FamilyName(f))] = entries;
    }
    return Json{{"values", values}, {"numbers", numbers}, {"bindings", bindings}, {"lists", lists}}.dump();
}

std::string Outcome(const ActionResult& r) { return Json{{"ok", r.ok}, {"error", r.error}}.dump(); }

// The outcome of the last Generate: the delivered script, or the refusal.
bool lastGenerateOk = false;

// The script the preview shows last, its lines and its changes' first lines:
// what find and the change steps go through.
struct Previewed {
    std::string script;
    std::vector<std::string_view> lines;
    std::vector<TextPlace> changes;
};
Previewed& LastPreview() {
    static Previewed previewed;
    return previewed;
}

std::string Deliver(Document& doc, const ClockTexts& clock) {
    const Document::Generated generated = doc.generate(clock);
    lastGenerateOk = generated.result.has_value();
    if (!generated.result) return generated.refusal.text;
    return std::string(generated.result->delivered());
}

// Text that may hold bytes that are no UTF-8 goes out with them replaced.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string DocumentJson(const Document& doc) {
    return Dump({{"profileName", doc.profileName()}, {"fileName", doc.profilePath()},
                 {"shownName", ShownProfileName(doc.profileName(), doc.unsavedChanges())},
                 {"nameTooltip", ProfileTooltip(doc.profilePath(), doc.unsavedChanges())},
                 {"scriptFileName", ScriptFileName(doc.profileName())},
                 {"untitled", doc.untitled()}, {"unsaved", doc.unsavedChanges()},
                 {"atRisk", doc.workAtRisk()}, {"question", doc.unsavedQuestion()},
                 {"canUndo", doc.canUndo()}, {"canRedo", doc.canRedo()},
                 {"undoTooltip", WithKeys(doc.undoText(), "undo")},
                 {"redoTooltip", WithKeys(doc.redoText(), "redo")}});
}

// What the preview shows: each line as runs of [text, colour], the check's
// problems, the change marks against the last copy, the status line.
std::string PreviewJson(const Document& doc, const ClockTexts& clock) {
    const GenerationResult result = doc.script(clock);
    Previewed& previewed = LastPreview();
    previewed = {};
    if (!result.ok())
        return Dump({{"ok", false}, {"refusal", PreviewRefusal(result.missing)}, {"status", kNoScript}});
    previewed.script = std::string(result.delivered());
    const std::string_view script = previewed.script;
    previewed.lines = SplitLines(script);
    const std::vector<std::string_view>& lines = previewed.lines;
    const OwnNames own = OwnNamesOf(script);
    Json shown = Json::array();
    bool insideComment = false;
    for (std::string_view line : lines) {
        const LineColours colours = ColourLine(line, own, insideComment);
        insideComment = colours.endsInComment;
        Json runs = Json::array();
        std::size_t at = 0;
        for (const ColouredWord& w : colours.words) {
            if (w.offset > at) runs.push_back({line.substr(at, w.offset - at), 0});
            runs.push_back({line.substr(w.offset, w.length), static_cast<int>(w.colour)});
            at = w.offset + w.length;
        }
        if (at < line.size()) runs.push_back({line.substr(at), 0});
        shown.push_back(std::move(runs));
    }
    Json problems = Json::array();
    const std::vector<CheckProblem> found = CheckScript(script);
    for (const CheckProblem& p : found)
        problems.push_back({{"line", p.line}, {"column", p.column}, {"text", FormatProblem(p)}});
    const ScriptChanges changes = ChangesSinceCopy(doc.lastCopy(), script);
    Json marks = Json::array();
    for (LineMark m : changes.marks) marks.push_back(static_cast<int>(m));
    Json hunks = Json::array();
    for (const LineHunk& h : changes.hunks) {
        hunks.push_back(h.newStart);
        previewed.changes.push_back({h.newStart, 0});
    }
    return Dump({{"ok", true}, {"lines", shown}, {"problems", problems}, {"marks", marks}, {"changes", hunks},
                 {"changeText", changes.text}, {"status", PreviewStatus(lines.size(), script.size(), found.size())}});
}

Json VersionJson(const Document& doc, const Version& v) {
    return {{"id", v.id}, {"time", v.time}, {"name", v.name}, {"profile", v.profilePath},
            {"profileName", ProfileNameOf(v.profilePath)}, {"cause", CauseInWords(v)},
            {"changes", doc.versionChanges(v.id)}};
}

std::string_view RowKind(DiffRow::Kind kind) {
    switch (kind) {
        case DiffRow::Kind::Same: return "same";
        case DiffRow::Kind::Removed: return "removed";
        case DiffRow::Kind::Added: return "added";
        case DiffRow::Kind::Skipped: return "skipped";
    }
    return "";
}

}  // namespace
}  // namespace padwright

using namespace padwright;

extern "C" {

int pw_result_length() { return static_cast<int>(Held().size()); }

// The table of these calls, for the page's bridge: name, result, work (a
// table walked by one loop: a call written out per row costs the module's
// size dearly).
const char* pw_exports() {
    static constexpr struct {
        const char* name;
        const char* result;
        const char* work;
    } kRows[] = {
#define PADWRIGHT_EXPORT(name, result, work, parameters) {#name, #result, #work},
#include "exports.def"
#undef PADWRIGHT_EXPORT
    };
    Json table = Json::array();
    for (const auto& row : kRows) table.push_back({{"name", row.name}, {"result", row.result}, {"work", row.work}});
    return Hand(table.dump());
}

const char* pw_tables() { return Hand(Tables()); }
const char* pw_state() { return Hand(StateJson(Doc().settings())); }

const char* pw_click_switch(const char* name, int nameLength) {
    return Hand(Outcome(Doc().clickSwitch(In(name, nameLength))));
}
void pw_click_logo(int logo) {
    if (logo >= 0 && logo < kLogoCount) Doc().clickLogo(static_cast<Logo>(logo));
}
const char* pw_step_number(const char* name, int nameLength, int direction) {
    return Hand(Outcome(Doc().stepNumber(In(name, nameLength), direction < 0 ? -1 : 1)));
}
const char* pw_set_text(const char* name, int nameLength, const char* text, int textLength) {
    return Hand(Outcome(Doc().setText(In(name, nameLength), In(text, textLength))));
}
const char* pw_set_choice(const char* name, int nameLength, const char* entry, int entryLength) {
    return Hand(Outcome(Doc().setChoice(In(name, nameLength), In(entry, entryLength))));
}
const char* pw_pick_binding(const char* name, int nameLength, int index) {
    return Hand(Outcome(Doc().pickBinding(In(name, nameLength), index)));
}

void pw_pointer_moved(const char* control, int length) {
    PointerMovedOver(Hints(), In(control, length));
}
const char* pw_hint(const char* control, int length) {
    return Hand(std::string(HintFor(Hints(), In(control, length))));
}

const char* pw_settings_text() { return Hand(Doc().profileText()); }

// Opens a settings file, all or nothing; the message says why not. A script
// Padwright wrote opens too (known by its content): the lines not understood
// are shown first, and declining changes nothing and says nothing.
const char* pw_open_settings(const char* text, int textLength, const char* fileName,
                                                  int fileNameLength) {
    const std::string_view content = In(text, textLength);
    const std::string_view path = In(fileName, fileNameLength);
    if (const std::optional<Document::ScriptReading> script = Doc().readScript(content, path)) {
        if (script->question.empty() || AskPlayer(script->question.caption.c_str(), script->question.text.c_str()))
            Doc().openScript(*script, path);
        return Hand(MessageJson(Message{}));
    }
    return Hand(MessageJson(Doc().open(content, path)));
}

// The message for a file the page refused for its size before reading it:
// the document's own.
const char* pw_too_large(const char* fileName, int fileNameLength) {
    return Hand(MessageJson(Document::tooLargeToOpen(In(fileName, fileNameLength))));
}

// Share codes: the work's code, whether replacing the work would lose
// something (and the question to ask then), and a pasted code or link opened
// all or nothing as one undo step.
const char* pw_share_state() {
    const std::string code = Doc().shareCode();
    return Hand(Dump({{"code", code}, {"atRisk", Doc().workAtRisk()}, {"question", Doc().shareQuestion()},
                      {"copied", ShareCodeCopied(code.size())}, {"toCopy", ShareCodeToCopy(code.size())}}));
}
const char* pw_paste_share_code(const char* code, int codeLength) {
    return Hand(MessageJson(Doc().pasteShareCode(In(code, codeLength))));
}

const char* pw_generate() { return Hand(Deliver(Doc(), Doc().clockTexts())); }

// A script pw_generate gave left the page (clipboard or file); changes are
// counted from it. The script comes with the call, so that replaying the
// call after a fault brings back the same last copy.
void pw_delivered(const char* script, int scriptLength) {
    if (scriptLength > 0) Doc().delivered(In(script, scriptLength));
}

// Generate for a settings file's state, leaving the working state alone.
const char* pw_generate_from(const char* settingsText, int settingsLength, const char* time,
                                                  int timeLength, const char* date, int dateLength) {
    Document other;
    if (const Message m = other.open(In(settingsText, settingsLength), "settings.json"); !m.empty()) {
        lastGenerateOk = false;
        return Hand(m.text);
    }
    return Hand(Deliver(other, ClockTexts{std::string(In(time, timeLength)), std::string(In(date, dateLength))}));
}

int pw_generate_ok() { return lastGenerateOk ? 1 : 0; }

// Stops the clock at these texts (tests and automation); Generate and the
// preview then write them, under the same rules as ever.
void pw_fix_clock(const char* time, int timeLength, const char* date, int dateLength) {
    Doc().setClock([fixed = ClockTexts{std::string(In(time, timeLength)), std::string(In(date, dateLength))}] {
        return fixed;
    });
}

// ---- The profile, history, resets and find ----------------------------------------

const char* pw_document() { return Hand(DocumentJson(Doc())); }
int pw_undo() { return Doc().undo() ? 1 : 0; }
int pw_redo() { return Doc().redo() ? 1 : 0; }
void pw_reset_page(int page) {
    if (page >= 0 && page < kPageCount) Doc().resetPage(static_cast<Page>(page));
}
void pw_reset_all() { Doc().resetAll(); }

// `steps` steps of the number, each one a step to undo, as the window's
// number box takes PageUp.
const char* pw_step_number_by(const char* name, int nameLength, int steps) {
    ActionResult r;
    for (int i = 0; i < (steps < 0 ? -steps : steps) && r.ok; ++i)
        r = Doc().stepNumber(In(name, nameLength), steps < 0 ? -1 : 1);
    return Hand(Outcome(r));
}
const char* pw_set_number(const char* name, int nameLength, int value) {
    return Hand(Outcome(Doc().setNumber(In(name, nameLength), value)));
}

const char* pw_find(const char* query, int queryLength) {
    const std::string_view q = In(query, queryLength);
    Json found = Json::array();
    for (const FoundControl& f : Doc().find(q))
        found.push_back({{"name", f.name}, {"text", DescribeFound(f)}, {"page", static_cast<int>(f.page)}});
    return Hand(Dump({{"found", found}, {"none", found.empty() ? NoMatch(q) : std::string()}}));
}

// The work was saved as `fileName` (a download under that name).
void pw_saved(const char* fileName, int fileNameLength) { Doc().saved(In(fileName, fileNameLength)); }

// The file a profile saved under the typed name goes to ("" for none).
const char* pw_profile_file_name(const char* typed, int typedLength) {
    return Hand(ProfileFileName(In(typed, typedLength)));
}

// The recent profiles' list as kept, read as the window reads its own: what
// is not a list of names is no list, and entries that are no names go.
const char* pw_recent_list(const char* listText, int listLength) {
    return Hand(RecentProfiles::FromText(In(listText, listLength)).text());
}

// The recent profiles' list (its text as kept) with `fileName` added first or
// taken out.
const char* pw_recent(const char* listText, int listLength, const char* fileName,
                                           int fileNameLength, int add) {
    RecentProfiles recent = RecentProfiles::FromText(In(listText, listLength));
    const std::string name(In(fileName, fileNameLength));
    if (add) recent.add(name);
    else recent.remove(name);
    return Hand(recent.text());
}

// ---- The preview and the check --------------------------------------------------------

const char* pw_preview() { return Hand(PreviewJson(Doc(), Doc().clockTexts())); }

// Find in the previewed script: every match (line, column and length in
// UTF-16 units, as the page's strings count), the one at the place given
// (step 0) or the next or previous from it (step 1 or -1; a line of -1 is
// before the first), and the count's words.
const char* pw_find_in_script(const char* needle, int needleLength, int line, int column, int step) {
    const Previewed& previewed = LastPreview();
    const std::vector<ScriptMatch> found = FindInScript(previewed.lines, In(needle, needleLength));
    Json matches = Json::array();
    std::vector<TextPlace> places;
    for (const ScriptMatch& m : found) {
        const std::string_view text = previewed.lines[m.at.line];
        const std::size_t from = Utf16Units(text.substr(0, m.at.column));
        places.push_back({m.at.line, from});
        matches.push_back({m.at.line, from, Utf16Units(text.substr(m.at.column, m.length))});
    }
    const TextPlace at{line, column < 0 ? 0 : static_cast<std::size_t>(column)};
    int index = -1;
    if (step != 0) index = StepTo(places, at, step < 0);
    else
        for (std::size_t i = 0; i < places.size() && index < 0; ++i)
            if (places[i] == at) index = static_cast<int>(i);
    return Hand(Dump({{"matches", matches}, {"at", index},
                      {"count", FindCountText(index, static_cast<int>(found.size()))}}));
}

// The first line of the next change after `line` (or the previous before
// it), going round; -1 when nothing changed.
int pw_next_change(int line, int backwards) {
    const std::vector<TextPlace>& changes = LastPreview().changes;
    const int at = StepTo(changes, {line, 0}, backwards != 0);
    return at < 0 ? -1 : changes[at].line;
}

// The check's lines as `padwright check` prints them for a file `name`, or
// its refusal of the text (too large, not text).
const char* pw_check(const char* text, int length, const char* name, int nameLength) {
    const CheckOutput checked = CheckForOutput(In(name, nameLength), In(text, length));
    if (!checked.refusal.empty()) return Hand(Dump({{"error", checked.refusal}}));
    return Hand(Dump({{"lines", checked.lines}}));
}

// ---- The session: the whole work's snapshot, versions, storage -------------------------

const char* pw_snapshot_text() { return Hand(Doc().snapshotText()); }

// The work becomes the snapshot's whole (a reload, a restart after a fault,
// another tab's copy restored); refused whole, with why.
const char* pw_restore_snapshot(const char* text, int textLength) {
    std::string why;
    const bool ok = Doc().restoreSnapshot(In(text, textLength), &why);
    return Hand(Dump({{"ok", ok}, {"why", why}}));
}

// Whether a copy left by another tab is offered (it reads back whole and
// holds work not saved or generated), the offer's words, and why a copy
// that does not read back is not.
const char* pw_snapshot_offer(const char* text, int textLength, int more) {
    std::string why;
    const std::optional<Document::Snapshot> s = Document::ReadSnapshot(In(text, textLength), &why);
    return Hand(Dump({{"readable", s.has_value()}, {"offer", s && !s->clean()}, {"why", why},
                      {"profileName", s ? ProfileNameOf(s->current().identity->path) : std::string()},
                      {"text", RecoveryOffered(more < 0 ? 0 : static_cast<std::size_t>(more))}}));
}

int pw_versions_revision() { return static_cast<int>(Doc().versions().revision() & 0x3fffffff); }
const char* pw_versions_text() { return Hand(Doc().versionsText()); }

// Versions kept (by this tab earlier, or another) read in beside these; what
// could not be read, in the player's words (`keptAs`: where the page kept the
// text aside).
const char* pw_read_versions(const char* text, int textLength, const char* keptAs, int keptAsLength) {
    const VersionsReading r = Doc().readVersions(In(text, textLength));
    std::string notice;
    if (r.laterFormat) notice = VersionsOfLaterFormat(r.laterFormat, "the browser's storage");
    else if (r.lost) notice = VersionsNotRead(r.lost, r.why, In(keptAs, keptAsLength));
    return Hand(Dump({{"read", r.read}, {"lost", r.lost}, {"laterFormat", r.laterFormat}, {"notice", notice}}));
}

// Every version, newest first, with what changed from the one before.
const char* pw_versions() {
    const Document& doc = Doc();
    Json list = Json::array();
    const std::vector<Version>& versions = doc.versions().list();
    for (auto v = versions.rbegin(); v != versions.rend(); ++v) list.push_back(VersionJson(doc, *v));
    for (Json& v : list) {
        const Json& changes = v["changes"];
        v["shownChanges"] = changes.size() > 1 ? changes[0].get<std::string>() + "  " + MoreChanges(changes.size() - 1)
                          : changes.empty()    ? std::string()
                                               : changes[0].get<std::string>();
    }
    return Hand(Dump({{"heading", VersionsHeading(versions.size())}, {"list", list},
                      {"revision", pw_versions_revision()}}));
}

int pw_name_version(const char* id, int idLength, const char* name, int nameLength) {
    return Doc().nameVersion(In(id, idLength), In(name, nameLength)) ? 1 : 0;
}

const char* pw_keep_version(const char* name, int nameLength) {
    return Hand(Doc().keepVersion(In(name, nameLength)).id);
}

// Two versions compared (`b` empty: `a` against the version before it):
// setting by setting and as script lines; the oldest alone shows its own
// settings' words and script.
const char* pw_compare_versions(const char* a, int aLength, const char* b, int bLength) {
    const Document& doc = Doc();
    std::string first(In(a, aLength)), second(In(b, bLength));
    if (second.empty()) {
        const Version* v = doc.versions().find(first);
        if (!v) return Hand(Dump({{"found", false}}));
        if (const Version* before = doc.versions().before(first)) {
            second = first;
            first = before->id;
        } else {
            const Document::VersionScript script = doc.versionScript(*v, doc.clockTexts());
            return Hand(Dump({{"found", true}, {"oldest", true}, {"version", VersionJson(doc, *v)},
                              {"settings", doc.versionChanges(v->id)}, {"script", script.text},
                              {"refusal", script.refusal.text}}));
        }
    }
    const std::optional<Document::Comparison> c = doc.compareVersions(first, second);
    if (!c) return Hand(Dump({{"found", false}}));
    Json lines = Json::array();
    for (const Document::ComparedLine& l : c->lines)
        lines.push_back({RowKind(l.kind), l.line, l.kind == DiffRow::Kind::Skipped ? SameLinesLeftOut(l.line) : l.text});
    std::string refusal = !c->olderScript.refusal.empty() ? c->olderScript.refusal.text : c->newerScript.refusal.text;
    return Hand(Dump({{"found", true}, {"oldest", false}, {"older", VersionJson(doc, c->older)},
                      {"newer", VersionJson(doc, c->newer)}, {"settings", c->settings}, {"lines", lines},
                      {"summary", c->linesSummary}, {"refusal", refusal}}));
}

// A version as a profile's text, a script (or why none) and a share code,
// with the files' names.
const char* pw_version_export(const char* id, int idLength) {
    const Document& doc = Doc();
    const Version* v = doc.versions().find(In(id, idLength));
    if (!v) return Hand(Dump({{"found", false}}));
    const Document::VersionScript script = doc.versionScript(*v, doc.clockTexts());
    // "tournament - before the patch.json", as the window suggests.
    const std::string name = ProfileNameOf(v->profilePath) + (v->name.empty() ? std::string() : " - " + v->name);
    return Hand(Dump({{"found", true}, {"profile", WriteSettingsText(v->settings)},
                      {"fileName", ProfileFileName(name)},
                      {"script", script.text}, {"refusal", {{"caption", script.refusal.caption}, {"text", script.refusal.text}}},
                      {"scriptFileName", ScriptFileName(name)}, {"shareCode", ShareCode(v->settings)}}));
}

// Brings a version back as one undo step; `onDisk` (when `hasDisk`) is its
// profile's text as the page keeps it.
int pw_bring_back(const char* id, int idLength, const char* onDisk, int onDiskLength, int hasDisk) {
    std::optional<std::string_view> disk;
    if (hasDisk) disk = In(onDisk, onDiskLength);
    return Doc().bringBack(In(id, idLength), disk) ? 1 : 0;
}

// Nothing is kept in the browser's storage, and why, with what to do.
const char* pw_storage_failed(const char* errorName, int errorNameLength) {
    return Hand(RecoveryNotKept(BrowserStorageFailed(In(errorName, errorNameLength))));
}

// Another tab changed or saved the profile at `profilePath`: the note, and
// the question Save asks before it writes over it.
const char* pw_other_tab(const char* profilePath, int profilePathLength, int saved) {
    const std::string name = ProfileNameOf(In(profilePath, profilePathLength));
    const Message question = OtherTabSavedQuestion(name);
    return Hand(Dump({{"note", OtherTabChanged(name, saved != 0)},
                      {"question", {{"caption", question.caption}, {"text", question.text}}}}));
}

}  // extern "C"

// ---- Try it ---------------------------------------------------------------------------

namespace padwright {
namespace {

// The trial the view runs, and the script it runs (to see whether the work's
// script changed).
struct TrialRun {
    std::optional<Trial> trial;
    std::string script;
};
TrialRun& Run() {
    static TrialRun run;
    return run;
}

// The browser's names of the keys (KeyboardEvent's code, or its key when a
// browser gives no code) that are no letter or digit, and the trial's.
struct BrowserKey {
    std::string_view browser;
    std::string_view trial;
};
constexpr BrowserKey kBrowserKeys[] = {
    {"ArrowUp", "UP"}, {"ArrowDown", "DOWN"}, {"ArrowLeft", "LEFT"}, {"ArrowRight", "RIGHT"},
    {"Space", "SPACE"}, {" ", "SPACE"}, {"Tab", "TAB"}, {"Enter", "ENTER"}, {"NumpadEnter", "ENTER"},
    {"Backspace", "BACKSPACE"}, {"Escape", "ESC"}, {"ShiftLeft", "LEFTSHIFT"}, {"ShiftRight", "LEFTSHIFT"},
    {"Shift", "LEFTSHIFT"}, {"ControlLeft", "LEFTCTRL"}, {"ControlRight", "LEFTCTRL"}, {"Control", "LEFTCTRL"},
    {"AltLeft", "LEFTALT"}, {"AltRight", "LEFTALT"}, {"Alt", "LEFTALT"}, {"CapsLock", "CAPSLOCK"},
    {"Home", "HOME"}, {"Insert", "INSERT"}, {"Delete", "DELETE"}, {"End", "END"}, {"PageDown", "PAGEDOWN"},
    {"PageUp", "PAGEUP"}, {"F1", "F1"}, {"F2", "F2"}, {"F3", "F3"}, {"F4", "F4"}, {"F5", "F5"},
};

// "KeyW", "Digit1", "w", "ArrowUp": the trial's "W", "1", "W", "UP"; "" for
// a key the trial does not know.
std::string TrialKeyOf(std::string_view browser) {
    const auto alphanumeric = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    if (browser.size() == 4 && browser.starts_with("Key") && alphanumeric(browser[3])) return std::string(1, browser[3]);
    if (browser.size() == 6 && browser.starts_with("Digit") && alphanumeric(browser[5])) return std::string(1, browser[5]);
    if (browser.size() == 1 && alphanumeric(upper(browser[0]))) return std::string(1, upper(browser[0]));
    for (const BrowserKey& k : kBrowserKeys)
        if (k.browser == browser) return std::string(k.trial);
    return {};
}

// The Gamepad API's standard mapping: its buttons and axes in order.
constexpr PadPart kStandardButtons[] = {
    PadPart::South, PadPart::East, PadPart::West, PadPart::North, PadPart::LeftShoulder, PadPart::RightShoulder,
    PadPart::LeftTrigger, PadPart::RightTrigger, PadPart::Back, PadPart::Start, PadPart::LeftStickClick,
    PadPart::RightStickClick, PadPart::DpadUp, PadPart::DpadDown, PadPart::DpadLeft, PadPart::DpadRight,
    PadPart::Guide, PadPart::Touchpad,
};
constexpr PadPart kStandardAxes[] = {PadPart::LeftX, PadPart::LeftY, PadPart::RightX, PadPart::RightY};

// A reading of the API (0 to 1 for buttons, -1 to 1 for axes) in the runner's count.
int Percent(const Json& reading, int least) {
    if (!reading.is_number()) return 0;
    const double v = reading.get<double>() * 100;
    return v != v ? 0 : static_cast<int>(std::lround(std::clamp(v, static_cast<double>(least), 100.0)));
}

std::string_view KindOf(DrawnKind kind) {
    switch (kind) {
        case DrawnKind::Button: return "button";
        case DrawnKind::Trigger: return "trigger";
        case DrawnKind::Stick: return "stick";
    }
    return "";
}

std::string TrialOpenJson(const Trial& t, bool restarted) {
    Json parts = Json::array();
    for (const DrawnPart& d : DrawnParts(t.family())) {
        Json part = {{"kind", KindOf(d.kind)}, {"input", d.input}, {"name", t.InputName(d.input)},
                     {"caption", LampCaption(t.InputName(d.input))},
                     {"box", {d.x / kPadDrawingWidth, d.y / kPadDrawingHeight, d.width / kPadDrawingWidth,
                              d.height / kPadDrawingHeight}}};
        if (d.kind == DrawnKind::Stick) {
            part["second"] = d.second;
            part["click"] = d.click;
            part["name"] = t.InputName(d.input) + ", " + t.InputName(d.second);
            part["caption"] = LampCaption(t.InputName(d.click));
        }
        parts.push_back(part);
    }
    Json keyMap = Json::array();
    for (const KeyMapLine& line : t.KeyMapLines()) keyMap.push_back(KeyMapLineText(line));
    Json bound = Json::array();
    for (const BoundButton& b : t.boundButtons()) bound.push_back(BoundButtonLine(b));
    return Dump({{"running", t.running()}, {"problem", t.problem()}, {"restarted", restarted},
                 {"cycleMs", t.cycleMs()}, {"mostCyclesAtOnce", kMostCyclesAtOnce},
                 {"historyCycles", Trial::kHistoryMs / std::max(1, t.cycleMs())},
                 {"aspect", kPadDrawingWidth / kPadDrawingHeight}, {"parts", parts},
                 {"keyMap", keyMap}, {"bound", bound}});
}

// The screen as 64 rows of 32 hexadecimal digits, the leftmost pixel the
// highest bit of its row's first digit.
std::string ScreenHex(const runner::Screen& screen) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(runner::kScreenWidth * runner::kScreenHeight / 4);
    for (int y = 0; y < runner::kScreenHeight; ++y)
        for (int x = 0; x < runner::kScreenWidth; x += 4) {
            int nibble = 0;
            for (int i = 0; i < 4; ++i) nibble = nibble << 1 | (screen.Lit(x + i, y) ? 1 : 0);
            hex += kDigits[nibble];
        }
    return hex;
}

std::string TrialFrameJson(const Trial& t) {
    Json inputs = Json::array(), outputs = Json::array();
    for (int id = 0; id < runner::kControllerInputs; ++id) {
        inputs.push_back(t.Input(id));
        outputs.push_back(t.Output(id));
    }
    const std::optional<Trial::MenuPlace> place = t.menuPlace();
    Json switches = Json::array();
    const std::vector<ModSwitchState> switchStates = t.switches();
    for (std::size_t i = 0; i < switchStates.size(); ++i) {
        const ModSwitchState& s = switchStates[i];
        switches.push_back({{"label", s.label}, {"state", SwitchStateText(s)}, {"on", s.on}, {"quick", s.quickToggle},
                            {"menu", place && !place->onValues && place->row == i}});
    }
    Json values = Json::array();
    const std::vector<ModValueState> valueStates = t.values();
    for (std::size_t i = 0; i < valueStates.size(); ++i)
        values.push_back({{"label", valueStates[i].label}, {"state", ValueStateText(valueStates[i])},
                          {"value", valueStates[i].value}, {"menu", place && place->onValues && place->row == i}});
    Json faults = Json::array();
    for (const TrialFault& f : t.faults()) faults.push_back({{"text", f.text}, {"line", f.line}, {"lineText", f.lineText}});
    return Dump({{"timeMs", t.timeMs()}, {"time", TrialTimeText(t.timeMs())}, {"menu", MenuStateText(t)},
                 {"menuOpen", t.menuOpen()}, {"inputs", inputs}, {"outputs", outputs}, {"screen", ScreenHex(t.screen())},
                 {"switches", switches}, {"values", values}, {"faults", faults}});
}

std::string TrialHistoryJson(const Trial& t) {
    Json lanes = Json::array();
    for (int id : MovedInputs(t)) {
        Json in = Json::array(), out = Json::array();
        for (const CycleRecord& r : t.history()) {
            in.push_back(r.inputs[id]);
            out.push_back(r.outputs[id]);
        }
        lanes.push_back({{"input", id}, {"name", t.InputName(id)}, {"stick", runner::IsStickAxis(id)},
                         {"inputs", in}, {"outputs", out}});
    }
    return Dump({{"lanes", lanes}});
}

}  // namespace
}  // namespace padwright

extern "C" {

// The trial of the work's script as it stands now; one already running goes
// on when the script runs the same, unless `restart`.
const char* pw_trial_open(int restart) {
    TrialRun& run = Run();
    const GenerationResult result = Doc().script();
    const std::string text = result.ok() ? std::string(result.delivered()) : std::string();
    const bool fresh = restart || !run.trial || !RunsTheSame(run.script, text);
    if (fresh) {
        run.trial.reset();
        run.trial.emplace(Doc().trial());
        run.script = text;
    }
    return Hand(TrialOpenJson(*run.trial, fresh));
}

void pw_trial_step(int cycles) {
    if (!Run().trial) return;
    for (int i = 0; i < std::clamp(cycles, 0, static_cast<int>(kMostCyclesAtOnce)); ++i) Run().trial->Step();
}

const char* pw_trial_frame() { return Hand(Run().trial ? TrialFrameJson(*Run().trial) : std::string("null")); }
const char* pw_trial_history() { return Hand(Run().trial ? TrialHistoryJson(*Run().trial) : std::string("null")); }

// A key pressed (`down`) or let go, by the browser's name; 1 when it means
// something to the trial (the page then keeps it from the page's own keys).
int pw_trial_key(const char* key, int keyLength, int down) {
    if (!Run().trial) return 0;
    const std::string name = TrialKeyOf(In(key, keyLength));
    if (name.empty()) return 0;
    return (down ? Run().trial->KeyDown(name) : Run().trial->KeyUp(name)) ? 1 : 0;
}

// An input held by the buttons on the screen.
void pw_trial_set_input(int input, int value) {
    if (Run().trial) Run().trial->SetInput(InputSource::Screen, input, value);
}

// A controller's readings through the Gamepad API's standard mapping, as
// JSON {"buttons": [values], "pressed": [booleans], "axes": [values]}; no
// readings: no controller, nothing held.
void pw_trial_gamepad(const char* readings, int readingsLength) {
    if (!Run().trial) return;
    Trial& t = *Run().trial;
    t.ReleaseAll(InputSource::Controller);
    const Json in = Json::parse(In(readings, readingsLength), nullptr, false);
    if (!in.is_object()) return;
    const Json none = Json::array();
    const Json& buttons = in.contains("buttons") && in["buttons"].is_array() ? in["buttons"] : none;
    const Json& pressed = in.contains("pressed") && in["pressed"].is_array() ? in["pressed"] : none;
    const Json& axes = in.contains("axes") && in["axes"].is_array() ? in["axes"] : none;
    for (std::size_t b = 0; b < std::size(kStandardButtons) && b < buttons.size(); ++b) {
        const PadPart part = kStandardButtons[b];
        const bool analog = part == PadPart::LeftTrigger || part == PadPart::RightTrigger;
        const bool down = b < pressed.size() && pressed[b].is_boolean() && pressed[b].get<bool>();
        const int value = Percent(buttons[b], 0);
        t.SetPart(part, analog ? std::max(value, down && value == 0 ? 100 : 0) : (down || value >= 50 ? 100 : 0));
    }
    for (std::size_t a = 0; a < std::size(kStandardAxes) && a < axes.size(); ++a)
        t.SetPart(kStandardAxes[a], Percent(axes[a], -100));
}

// The keys let go (the page lost the keyboard), or everything held (`all`:
// the view closed).
void pw_trial_release(int all) {
    if (!Run().trial) return;
    Run().trial->ReleaseAll(InputSource::Keys);
    if (!all) return;
    Run().trial->ReleaseAll(InputSource::Screen);
    Run().trial->ReleaseAll(InputSource::Controller);
}

// What the view says of a controller: 0 the browser offers none, 1 none
// connected, 2 the one named `detail` connected.
const char* pw_trial_controller(int state, const char* detail, int detailLength) {
    if (state <= 0) return Hand(ControllerStatus(ControllerState::CannotBeUsed, kNoGamepadInterface));
    if (state == 1) return Hand(ControllerStatus(ControllerState::NoneConnected, ""));
    return Hand(ControllerStatus(ControllerState::Connected, In(detail, detailLength)));
}


}  // extern "C"

// ---- Another setup, reviewed before anything of it is taken -------------------------------

namespace padwright {
namespace {

// A code, or a file's content known by it: a script Padwright wrote, else a
// profile; read as the window reads them, the work left alone.
struct OtherSetup {
    SetupKind kind = SetupKind::ShareCode;
    std::optional<Settings> settings;
    std::optional<Document::ScriptReading> script;
    Message refusal;
};

OtherSetup ReadOtherSetup(int kind, std::string_view text, std::string_view name) {
    OtherSetup other;
    if (kind == 0) {
        other.settings = Doc().readShareCode(text, other.refusal);
    } else if (text.size() > Document::kOpenFileLimit) {
        other.kind = SetupKind::Profile;
        other.refusal = Document::tooLargeToOpen(name);
    } else if ((other.script = Doc().readScript(text, name))) {
        other.kind = SetupKind::Script;
        other.settings = other.script->imported.settings;
    } else {
        other.kind = SetupKind::Profile;
        other.settings = Doc().readProfile(text, name, other.refusal);
    }
    return other;
}

std::string_view SetupKindName(SetupKind kind) {
    switch (kind) {
        case SetupKind::ShareCode: return "code";
        case SetupKind::Profile: return "profile";
        case SetupKind::Script: return "script";
    }
    return "";
}

Json MessageOrNull(const Message& m) {
    return m.empty() ? Json() : Json{{"caption", m.caption}, {"text", m.text}};
}

std::string Refused(const Message& m) { return Dump({{"ok", false}, {"caption", m.caption}, {"text", m.text}}); }

}  // namespace
}  // namespace padwright

extern "C" {

// What the setup would change, or why it cannot be read: a script's lines
// not understood (asked about first), the review's pages and words, and the
// core's rule when nothing differs (a file opens as it is, a code says so).
const char* pw_review_setup(int kind, const char* text, int textLength, const char* name, int nameLength) {
    const std::string_view content = In(text, textLength), fileName = In(name, nameLength);
    const OtherSetup other = ReadOtherSetup(kind, content, fileName);
    if (!other.settings) return Hand(Refused(other.refusal));
    const std::size_t codeLength = other.kind == SetupKind::ShareCode ? TrimShareCode(content).size() : 0;
    const Document::SetupOffer offer = Doc().offerSetup(other.kind, fileName, codeLength, *other.settings);
    Json pages = Json::array();
    for (const PageReview& p : offer.pages)
        pages.push_back({{"page", static_cast<int>(p.page)}, {"caption", p.caption},
                         {"title", ReviewPageTitle(p.caption, p.changes.size())}, {"changes", p.changes}});
    const ReviewTexts& t = offer.texts;
    return Hand(Dump({{"ok", true}, {"kind", SetupKindName(other.kind)},
                      {"question", MessageOrNull(other.script ? other.script->question : Message{})},
                      {"pages", pages}, {"takeWhole", offer.takeWhole},
                      {"nothingDone", MessageOrNull(offer.nothingDone)},
                      {"texts", {{"caption", t.caption}, {"intro", t.intro}, {"choices", t.choices}, {"risk", t.risk},
                                 {"applyAll", t.applyAll}, {"applyChosen", t.applyChosen},
                                 {"saveFirst", t.saveFirst}, {"cancel", t.cancel}}}}));
}

// Takes the setup whole as Paste and Open take it (pages -1), or the pages
// of the mask into the work as one undo step; the buttons left as they
// were, in words.
const char* pw_take_setup(int kind, const char* text, int textLength, const char* name, int nameLength, int pages) {
    const std::string_view content = In(text, textLength), fileName = In(name, nameLength);
    const OtherSetup other = ReadOtherSetup(kind, content, fileName);
    if (!other.settings) return Hand(Refused(other.refusal));
    std::vector<std::string> notTaken;
    std::string_view taken = "pages";
    if (pages < 0) {
        taken = SetupKindName(other.kind);
        switch (other.kind) {
            case SetupKind::ShareCode: Doc().pasteShareCode(content); break;
            case SetupKind::Profile: Doc().open(content, fileName); break;
            case SetupKind::Script: Doc().openScript(*other.script, fileName); break;
        }
    } else {
        std::vector<Page> chosen;
        for (int p = 0; p < kPageCount; ++p)
            if (pages & (1 << p)) chosen.push_back(static_cast<Page>(p));
        if (chosen.empty()) return Hand(Dump({{"ok", true}, {"taken", nullptr}, {"notTaken", nullptr}}));
        notTaken = Doc().take(*other.settings, chosen, SetupInUndo(other.kind, fileName));
    }
    return Hand(Dump({{"ok", true}, {"taken", taken},
                      {"notTaken", MessageOrNull(notTaken.empty() ? Message{} : NotTaken(notTaken))}}));
}

// A file the browser could not read (a folder, a file gone), refused in the
// window's words with the browser's reason.
const char* pw_not_read(const char* fileName, int fileNameLength, const char* reason, int reasonLength) {
    const Message m = FileNotRead(In(fileName, fileNameLength), In(reason, reasonLength));
    return Hand(Dump({{"ok", false}, {"caption", m.caption}, {"text", m.text}}));
}

const char* pw_one_file_at_a_time(int dropped) {
    const Message m = OneFileAtATime(dropped < 0 ? 0 : static_cast<std::size_t>(dropped));
    return Hand(Dump({{"ok", false}, {"caption", m.caption}, {"text", m.text}}));
}

void pw_end_typing() { Doc().endTyping(); }
}  // extern "C"

