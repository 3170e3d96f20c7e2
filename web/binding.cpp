// The browser edition's binding: the descriptor tables and the page layout as
// JSON, the model operations on one working state, settings files, the clock
// text and Generate. The page calls these and redraws from pw_state(); it
// keeps no rule of its own.
#include <emscripten/emscripten.h>

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "check/script_check.h"
#include "document/document.h"
#include "document/preview.h"
#include "generator/frame.h"
#include "settings/find.h"
#include "settings/model.h"
#include "settings/mod_groups.h"
#include "settings/profile.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "layout/page_layout.h"

using Json = nlohmann::ordered_json;

// Asks the player a yes/no question in the browser's own box.
EM_JS(int, AskPlayer, (const char* caption, const char* text), {
    return window.confirm(UTF8ToString(caption) + "\n\n" + UTF8ToString(text)) ? 1 : 0;
});

namespace padwright {
namespace {

// The window's caption and the title its banner shows.
constexpr std::string_view kCaption = "Vurn Padwright Vantorix Edition v1.00";
constexpr std::string_view kBannerTitle = "VURN PADWRIGHT  \u00b7  VANTORIX EDITION";

// The player's work: the same document core as the window's.
Document& Doc() {
    static Document doc;
    return doc;
}

HintState& Hints() {
    static HintState hints;
    return hints;
}

// Results stay alive until the next call that returns text.
const char* Hand(std::string text) {
    static std::string held;
    held = std::move(text);
    return held.c_str();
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
    Json j = {{"kind", KindName(d.kind)}, {"name", d.name}};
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
    if (d.kind == Kind::Choice) j["entries"] = Strings(kSaverTypes);
    // A hint the model shows on the control itself, once the pointer has
    // moved over one of its kind.
    j["gatedHint"] = IsModelGatedHint(d.name, d.hint);
    return j;
}

Json BindingItem(const BindingDescriptor& b) {
    return {{"kind", "binding"}, {"name", b.name}, {"family", FamilyName(b.family)},
            {"position", PositionName(b.position)}, {"default", b.defaultEntry}};
}

Json Panel(Page page, const PanelPlacement& placement) {
    Json j = {{"panel", placement.panel}, {"heading", placement.heading}};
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
                static constexpr std::string_view kLogos[] = {"playstation", "xbox", "keyboard"};
                r["picture"] = {{"object", pic->objectName},
                                {"logo", kLogos[static_cast<int>(pic->logo)]},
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

// Steps of PageUp and PageDown on a number, as the window's number boxes take.
constexpr int kPageSteps = 10;

Json ScriptColours() {
    Json looks = Json::array();
    for (const ColourLook& look : kColourLooks) looks.push_back({{"rgb", look.rgb}, {"bold", look.bold}});
    return looks;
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
    Json j = {{"caption", kCaption},
              {"bannerTitle", kBannerTitle},
              {"pages", pages},
              {"credits", credits},
              {"links", links},
              {"vocabularies", {{"ps4", Strings(kPs4Buttons)}, {"xb1", Strings(kXb1Buttons)},
                                {"keys", Strings(kKeyboardKeys)}}},
              {"completion", {{"caption", kCompletionCaption}, {"text", kCompletionMessage}}},
              {"refusalCaption", kRefusalCaption},
              {"unsavedCaption", kUnsavedCaption},
              {"resetAll", {{"caption", ResetAllQuestion().caption}, {"text", ResetAllQuestion().text}}},
              {"pageSteps", kPageSteps},
              {"scriptColours", ScriptColours()}};
    return j.dump();
}

std::string StateJson(const Settings& s) {
    Json values = Json::object();
    for (const SettingDescriptor& d : SettingDescriptors()) {
        switch (d.kind) {
            case Kind::Switch: values[std::string(d.name)] = s.*std::get<bool Settings::*>(d.member); break;
            case Kind::Number:
                values[std::string(d.name)] = (s.*std::get<Number Settings::*>(d.member)).value;
                break;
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
    return Json{{"values", values}, {"bindings", bindings}, {"lists", lists}}.dump();
}

std::string Outcome(const ActionResult& r) { return Json{{"ok", r.ok}, {"error", r.error}}.dump(); }

// The outcome of the last Generate: the delivered script, or the refusal.
bool lastGenerateOk = false;
// The working state's last script, until the page says it left (pw_delivered).
std::string lastScript;

std::string Deliver(Document& doc, const char* time, const char* date) {
    const Document::Generated generated = doc.generate(ClockTexts{time, date});
    lastGenerateOk = generated.result.has_value();
    if (!generated.result) return generated.refusal.text;
    return std::string(generated.result->delivered());
}

// Text that may hold bytes that are no UTF-8 goes out with them replaced.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string DocumentJson(const Document& doc) {
    return Dump({{"profileName", doc.profileName()}, {"fileName", doc.profilePath()},
                 {"untitled", doc.untitled()}, {"unsaved", doc.unsavedChanges()},
                 {"atRisk", doc.workAtRisk()}, {"question", doc.unsavedQuestion()},
                 {"canUndo", doc.canUndo()}, {"canRedo", doc.canRedo()},
                 {"undoText", doc.undoText()}, {"redoText", doc.redoText()}});
}

// What the preview shows: each line as runs of [text, colour], the check's
// problems, the change marks against the last copy, the status line.
std::string PreviewJson(const Document& doc, const ClockTexts& clock) {
    const GenerationResult result = doc.script(clock);
    if (!result.ok()) return Dump({{"ok", false}, {"refusal", PreviewRefusal(result.missing)}});
    const std::string_view script = result.delivered();
    const std::vector<std::string_view> lines = SplitLines(script);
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
    for (const LineHunk& h : changes.hunks) hunks.push_back(h.newStart);
    return Dump({{"ok", true}, {"lines", shown}, {"problems", problems}, {"marks", marks}, {"changes", hunks},
                 {"changeText", changes.text}, {"status", PreviewStatus(lines.size(), script.size(), found.size())}});
}

}  // namespace
}  // namespace padwright

using namespace padwright;

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* pw_tables() { return Hand(Tables()); }
EMSCRIPTEN_KEEPALIVE const char* pw_state() { return Hand(StateJson(Doc().settings())); }

EMSCRIPTEN_KEEPALIVE const char* pw_click_switch(const char* name) {
    return Hand(Outcome(Doc().clickSwitch(name)));
}
EMSCRIPTEN_KEEPALIVE void pw_click_logo(int logo) {
    if (logo >= 0 && logo <= 2) Doc().clickLogo(static_cast<Logo>(logo));
}
EMSCRIPTEN_KEEPALIVE const char* pw_step_number(const char* name, int direction) {
    return Hand(Outcome(Doc().stepNumber(name, direction < 0 ? -1 : 1)));
}
EMSCRIPTEN_KEEPALIVE const char* pw_set_text(const char* name, const char* text) {
    return Hand(Outcome(Doc().setText(name, text)));
}
EMSCRIPTEN_KEEPALIVE const char* pw_set_choice(const char* name, const char* entry) {
    return Hand(Outcome(Doc().setChoice(name, entry)));
}
EMSCRIPTEN_KEEPALIVE const char* pw_pick_binding(const char* name, int index) {
    return Hand(Outcome(Doc().pickBinding(name, index)));
}

EMSCRIPTEN_KEEPALIVE void pw_pointer_moved(const char* control) { PointerMovedOver(Hints(), control); }
EMSCRIPTEN_KEEPALIVE const char* pw_hint(const char* control) {
    return Hand(std::string(HintFor(Hints(), control)));
}

EMSCRIPTEN_KEEPALIVE const char* pw_settings_text() { return Hand(Doc().profileText()); }

// Opens a settings file, all or nothing; the message says why not. A script
// Padwright wrote opens too (known by its content): the lines not understood
// are shown first, and declining changes nothing and says nothing.
EMSCRIPTEN_KEEPALIVE const char* pw_open_settings(const char* text, const char* fileName) {
    if (const std::optional<Document::ScriptReading> script = Doc().readScript(text, fileName)) {
        if (script->question.empty() || AskPlayer(script->question.caption.c_str(), script->question.text.c_str()))
            Doc().openScript(*script, fileName);
        return Hand(Json{{"ok", true}, {"caption", ""}, {"text", ""}}.dump());
    }
    const Message m = Doc().open(text, fileName);
    return Hand(Json{{"ok", m.empty()}, {"caption", m.caption}, {"text", m.text}}.dump());
}

// Share codes: the work's code, whether replacing the work would lose
// something (and the question to ask then), and a pasted code or link opened
// all or nothing as one undo step.
EMSCRIPTEN_KEEPALIVE const char* pw_share_state() {
    return Hand(Json{{"code", Doc().shareCode()}, {"atRisk", Doc().workAtRisk()},
                     {"question", Doc().unsavedQuestion()}}.dump());
}
EMSCRIPTEN_KEEPALIVE const char* pw_paste_share_code(const char* code) {
    const Message m = Doc().pasteShareCode(code);
    return Hand(Json{{"ok", m.empty()}, {"caption", m.caption}, {"text", m.text}}.dump());
}

EMSCRIPTEN_KEEPALIVE const char* pw_generate(const char* time, const char* date) {
    std::string out = Deliver(Doc(), time, date);
    lastScript = lastGenerateOk ? out : std::string();
    return Hand(std::move(out));
}

// The script pw_generate gave last left the page (clipboard or file).
EMSCRIPTEN_KEEPALIVE void pw_delivered() {
    if (!lastScript.empty()) Doc().delivered(lastScript);
}

// Generate for a settings file's state, leaving the working state alone.
EMSCRIPTEN_KEEPALIVE const char* pw_generate_from(const char* settingsText, const char* time, const char* date) {
    Document other;
    if (const Message m = other.open(settingsText, "settings.json"); !m.empty()) {
        lastGenerateOk = false;
        return Hand(m.text);
    }
    return Hand(Deliver(other, time, date));
}

EMSCRIPTEN_KEEPALIVE int pw_generate_ok() { return lastGenerateOk ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE const char* pw_clock_time(int twelveHour, int leadingZero, const char* separator,
                                               int designatorFirst, const char* am, const char* pm,
                                               int hour, int minute, int second) {
    TimeOfDayStyle f;
    f.twelveHour = twelveHour != 0;
    f.leadingZero = leadingZero != 0;
    f.separator = separator;
    f.designatorFirst = designatorFirst != 0;
    f.am = am;
    f.pm = pm;
    return Hand(FormatClockTime(f, hour, minute, second));
}

// ---- The profile, history, resets and find ----------------------------------------

EMSCRIPTEN_KEEPALIVE const char* pw_document() { return Hand(DocumentJson(Doc())); }
EMSCRIPTEN_KEEPALIVE int pw_undo() { return Doc().undo() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int pw_redo() { return Doc().redo() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void pw_reset_page(int page) {
    if (page >= 0 && page < kPageCount) Doc().resetPage(static_cast<Page>(page));
}
EMSCRIPTEN_KEEPALIVE void pw_reset_all() { Doc().resetAll(); }

// `steps` steps of the number, each one a step to undo, as the window's
// number box takes PageUp.
EMSCRIPTEN_KEEPALIVE const char* pw_step_number_by(const char* name, int steps) {
    ActionResult r;
    for (int i = 0; i < (steps < 0 ? -steps : steps) && r.ok; ++i) r = Doc().stepNumber(name, steps < 0 ? -1 : 1);
    return Hand(Outcome(r));
}
EMSCRIPTEN_KEEPALIVE const char* pw_set_number(const char* name, int value) {
    return Hand(Outcome(Doc().setNumber(name, value)));
}

EMSCRIPTEN_KEEPALIVE const char* pw_find(const char* query) {
    Json found = Json::array();
    for (const FoundControl& f : Doc().find(query))
        found.push_back({{"name", f.name}, {"text", DescribeFound(f)}, {"page", static_cast<int>(f.page)}});
    return Hand(Dump({{"found", found}, {"none", found.empty() ? NoMatch(query) : std::string()}}));
}

// The work was saved as `fileName` (a download under that name).
EMSCRIPTEN_KEEPALIVE void pw_saved(const char* fileName) { Doc().saved(fileName); }

// The recent profiles' list (its text as kept) with `fileName` added first or
// taken out.
EMSCRIPTEN_KEEPALIVE const char* pw_recent(const char* listText, const char* fileName, int add) {
    RecentProfiles recent = RecentProfiles::FromText(listText);
    if (add) recent.add(fileName);
    else recent.remove(fileName);
    return Hand(recent.text());
}

// ---- The preview and the check --------------------------------------------------------

EMSCRIPTEN_KEEPALIVE const char* pw_preview(const char* time, const char* date) {
    return Hand(PreviewJson(Doc(), ClockTexts{time, date}));
}

// The check's problems as `padwright check` prints them for a file `name`,
// one a line; a text with a zero byte is refused as the command line does.
EMSCRIPTEN_KEEPALIVE const char* pw_check(const char* text, int length, const char* name) {
    const std::string_view script(text, static_cast<std::size_t>(length));
    if (script.find('\0') != std::string_view::npos) return Hand(Dump({{"error", std::string(name) + ": not a text file"}}));
    Json lines = Json::array();
    for (const CheckProblem& p : CheckScript(script)) lines.push_back(std::string(name) + ":" + FormatProblem(p));
    return Hand(Dump({{"lines", lines}}));
}

}  // extern "C"
