// The browser edition's binding: the descriptor tables and the page layout as
// JSON, the model operations on one working state, settings files, the clock
// text and Generate. The page calls these and redraws from pw_state(); it
// keeps no rule of its own.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "check/script_check.h"
#include "document/document.h"
#include "document/messages.h"
#include "document/preview.h"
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
#include "layout/window_texts.h"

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
    Json j = {{"kind", KindName(d.kind)}, {"name", d.name}, {"spoken", ControlLabel(d.name)}};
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
    return {{"kind", "binding"}, {"name", b.name}, {"spoken", ControlLabel(b.name)}, {"family", FamilyName(b.family)},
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

EMSCRIPTEN_KEEPALIVE int pw_result_length() { return static_cast<int>(Held().size()); }

EMSCRIPTEN_KEEPALIVE const char* pw_tables() { return Hand(Tables()); }
EMSCRIPTEN_KEEPALIVE const char* pw_state() { return Hand(StateJson(Doc().settings())); }

EMSCRIPTEN_KEEPALIVE const char* pw_click_switch(const char* name, int nameLength) {
    return Hand(Outcome(Doc().clickSwitch(In(name, nameLength))));
}
EMSCRIPTEN_KEEPALIVE void pw_click_logo(int logo) {
    if (logo >= 0 && logo <= 2) Doc().clickLogo(static_cast<Logo>(logo));
}
EMSCRIPTEN_KEEPALIVE const char* pw_step_number(const char* name, int nameLength, int direction) {
    return Hand(Outcome(Doc().stepNumber(In(name, nameLength), direction < 0 ? -1 : 1)));
}
EMSCRIPTEN_KEEPALIVE const char* pw_set_text(const char* name, int nameLength, const char* text, int textLength) {
    return Hand(Outcome(Doc().setText(In(name, nameLength), In(text, textLength))));
}
EMSCRIPTEN_KEEPALIVE const char* pw_set_choice(const char* name, int nameLength, const char* entry, int entryLength) {
    return Hand(Outcome(Doc().setChoice(In(name, nameLength), In(entry, entryLength))));
}
EMSCRIPTEN_KEEPALIVE const char* pw_pick_binding(const char* name, int nameLength, int index) {
    return Hand(Outcome(Doc().pickBinding(In(name, nameLength), index)));
}

EMSCRIPTEN_KEEPALIVE void pw_pointer_moved(const char* control, int length) {
    PointerMovedOver(Hints(), In(control, length));
}
EMSCRIPTEN_KEEPALIVE const char* pw_hint(const char* control, int length) {
    return Hand(std::string(HintFor(Hints(), In(control, length))));
}

EMSCRIPTEN_KEEPALIVE const char* pw_settings_text() { return Hand(Doc().profileText()); }

// Opens a settings file, all or nothing; the message says why not. A script
// Padwright wrote opens too (known by its content): the lines not understood
// are shown first, and declining changes nothing and says nothing.
EMSCRIPTEN_KEEPALIVE const char* pw_open_settings(const char* text, int textLength, const char* fileName,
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
EMSCRIPTEN_KEEPALIVE const char* pw_too_large(const char* fileName, int fileNameLength) {
    return Hand(MessageJson(Document::tooLargeToOpen(In(fileName, fileNameLength))));
}

// Share codes: the work's code, whether replacing the work would lose
// something (and the question to ask then), and a pasted code or link opened
// all or nothing as one undo step.
EMSCRIPTEN_KEEPALIVE const char* pw_share_state() {
    return Hand(Dump({{"code", Doc().shareCode()}, {"atRisk", Doc().workAtRisk()},
                      {"question", Doc().shareQuestion()}}));
}
EMSCRIPTEN_KEEPALIVE const char* pw_paste_share_code(const char* code, int codeLength) {
    return Hand(MessageJson(Doc().pasteShareCode(In(code, codeLength))));
}

EMSCRIPTEN_KEEPALIVE const char* pw_generate() {
    std::string out = Deliver(Doc(), Doc().clockTexts());
    lastScript = lastGenerateOk ? out : std::string();
    return Hand(std::move(out));
}

// The script pw_generate gave last left the page (clipboard or file).
EMSCRIPTEN_KEEPALIVE void pw_delivered() {
    if (!lastScript.empty()) Doc().delivered(lastScript);
}

// Generate for a settings file's state, leaving the working state alone.
EMSCRIPTEN_KEEPALIVE const char* pw_generate_from(const char* settingsText, int settingsLength, const char* time,
                                                  int timeLength, const char* date, int dateLength) {
    Document other;
    if (const Message m = other.open(In(settingsText, settingsLength), "settings.json"); !m.empty()) {
        lastGenerateOk = false;
        return Hand(m.text);
    }
    return Hand(Deliver(other, ClockTexts{std::string(In(time, timeLength)), std::string(In(date, dateLength))}));
}

EMSCRIPTEN_KEEPALIVE int pw_generate_ok() { return lastGenerateOk ? 1 : 0; }

// Stops the clock at these texts (tests and automation); Generate and the
// preview then write them, under the same rules as ever.
EMSCRIPTEN_KEEPALIVE void pw_fix_clock(const char* time, int timeLength, const char* date, int dateLength) {
    Doc().setClock([fixed = ClockTexts{std::string(In(time, timeLength)), std::string(In(date, dateLength))}] {
        return fixed;
    });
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
EMSCRIPTEN_KEEPALIVE const char* pw_step_number_by(const char* name, int nameLength, int steps) {
    ActionResult r;
    for (int i = 0; i < (steps < 0 ? -steps : steps) && r.ok; ++i)
        r = Doc().stepNumber(In(name, nameLength), steps < 0 ? -1 : 1);
    return Hand(Outcome(r));
}
EMSCRIPTEN_KEEPALIVE const char* pw_set_number(const char* name, int nameLength, int value) {
    return Hand(Outcome(Doc().setNumber(In(name, nameLength), value)));
}

EMSCRIPTEN_KEEPALIVE const char* pw_find(const char* query, int queryLength) {
    const std::string_view q = In(query, queryLength);
    Json found = Json::array();
    for (const FoundControl& f : Doc().find(q))
        found.push_back({{"name", f.name}, {"text", DescribeFound(f)}, {"page", static_cast<int>(f.page)}});
    return Hand(Dump({{"found", found}, {"none", found.empty() ? NoMatch(q) : std::string()}}));
}

// The work was saved as `fileName` (a download under that name).
EMSCRIPTEN_KEEPALIVE void pw_saved(const char* fileName, int fileNameLength) { Doc().saved(In(fileName, fileNameLength)); }

// The file a profile saved under the typed name goes to ("" for none).
EMSCRIPTEN_KEEPALIVE const char* pw_profile_file_name(const char* typed, int typedLength) {
    return Hand(ProfileFileName(In(typed, typedLength)));
}

// The recent profiles' list as kept, read as the window reads its own: what
// is not a list of names is no list, and entries that are no names go.
EMSCRIPTEN_KEEPALIVE const char* pw_recent_list(const char* listText, int listLength) {
    return Hand(RecentProfiles::FromText(In(listText, listLength)).text());
}

// The recent profiles' list (its text as kept) with `fileName` added first or
// taken out.
EMSCRIPTEN_KEEPALIVE const char* pw_recent(const char* listText, int listLength, const char* fileName,
                                           int fileNameLength, int add) {
    RecentProfiles recent = RecentProfiles::FromText(In(listText, listLength));
    const std::string name(In(fileName, fileNameLength));
    if (add) recent.add(name);
    else recent.remove(name);
    return Hand(recent.text());
}

// ---- The preview and the check --------------------------------------------------------

EMSCRIPTEN_KEEPALIVE const char* pw_preview() { return Hand(PreviewJson(Doc(), Doc().clockTexts())); }

// The check's lines as `padwright check` prints them for a file `name`, or
// its refusal of the text (too large, not text).
EMSCRIPTEN_KEEPALIVE const char* pw_check(const char* text, int length, const char* name, int nameLength) {
    const CheckOutput checked = CheckForOutput(In(name, nameLength), In(text, length));
    if (!checked.refusal.empty()) return Hand(Dump({{"error", checked.refusal}}));
    return Hand(Dump({{"lines", checked.lines}}));
}

}  // extern "C"
