/*
 * Describes the pages as fixed tables and turns the setting and binding descriptors into rows and
 * spoken names. LayoutOf gives a page's bands, their columns and the panels in them; PanelRows
 * then fills one panel with the descriptors whose page and panel title match. BuildSpokenNames
 * runs both over all pages to find labels that repeat, and SpokenName answers from its result,
 * built on the first call. Panels are joined to descriptors and notes by their title text, so a
 * title must be spelled the same, capitals included, wherever it appears.
 */
#include "layout/page_layout.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <unordered_map>

namespace padwright {
namespace {

using P = PanelPlacement;

// Indexed by the page's number, so the entries must keep the order of the Page enumeration. The
// braces nest as page, bands, columns, panels. A page left out at the end would still compile and
// come out empty.
const std::array<PageLayout, kPageCount>& Layouts() {
    // A placement's third value lists settings that begin a new column inside the panel: the three
    // names at "BUILD MODS/BUTTONS" ask for four columns. PanelRows compares them with the
    // descriptors' names, so a misspelt one simply makes no break.
    static const std::array<PageLayout, kPageCount> layouts = {{
        // pge0Menu
        {{
            {{{{P{"CONTROLLER", false}, P{kCreditsPanel}}},
              {{P{"Title"}, P{"LED"}}},
              {{P{"OLED Menu Control"}}}}},
            {{{{P{kPictureButtonsPanel, false}}}}, true},
        }},
        // pge1Buttons
        {{
            {{{{P{"COMBAT CONTROL"}, P{"BUILD CONTROL"}}},
              {{P{"EDIT CONTROL"}, P{"EDIT MOD CONTROL"}, P{"BUILD MODE MOD CONTROL"}}},
              {{P{"MASTER SPEED TOGGLE CONTROL"}, P{"GLOBAL MOD ACTIVATION CONTROL"}}},
              {{P{"RECOIL FINE TUNE CONTROL"}}}}},
        }},
        // pge2Edit
        {{
            {{{{P{"EDIT CONTROL"}, P{"EDIT MOD CONTROL"}}},
              {{P{"INSTANT EDIT + RESET"}, P{"EDIT ASSIST/FAST RESET"},
                P{"EDIT SENSITIVITY/DOUBLE EDIT"}}}}},
        }},
        // pge3Build
        {{
            {{{{P{"BUILDER PRO"}}}, {{P{"BUILD TRACKER"}}}}},
            {{{{P{"BUILD MODS/BUTTONS", true, {"ledBHop90", "ledFlrRf", "ledInstantTrap"}}}}}},
        }},
        // pge4Assist
        {{
            {{{{P{"STANDARD POLAR"}}},
              {{P{"ALTERNATIVE POLAR", true, {"ledElippsePolarAssist"}}}},
              {{P{"Quick Enable All"}, P{"AIM ASSIST QUICK TOGGLE"}}}}},
            {{{{P{"Standard Assist", true, {"ledVurnAssist", "ledVelkoAssist"}}}}}},
        }},
        // pge5Abuse
        {{
            {{{{P{"AIM ABUSE QUICK TOGGLE"}}}}},
            {{{{P{"DYNAMIC ABUSE"}}}, {{P{"ADAPTIVE ABUSE"}}}, {{P{"STANDARD ABUSE"}}},
              {{P{"Vurn ABUSE"}}}}},
        }},
        // pge6Recoil
        {{
            {{{{P{"LEGACY RECOIL"}}}, {{P{"SMART RECOIL"}}}, {{P{"PROGRESSION RECOIL"}}},
              {{P{"Vurn POLAR RECOIL"}}}}},
            {{{{P{"ANTI RECOIL QUICK TOGGLE"}}}, {{P{"RECOIL FINE TUNE CONTROL"}}}}},
        }},
        // pge7Shot
        {{
            {{{{P{"DROP SHOT"}}}, {{P{"DROP SHOT QUICK TOGGLE"}}}}},
            {{{{P{"JUMP SHOT"}}}, {{P{"JUMP SHOT QUICK TOGGLE"}}}}},
            {{{{P{"STRAFE SHOT"}}}, {{P{"STRAFE SHOT QUICK TOGGLE"}}}}},
            {{{{P{"SMART SHOT"}}}, {{P{"SMART SHOT QUICK TOGGLE"}}}}},
        }},
        // pge8Fire
        {{
            {{{{P{"FIRE MOD QUICK TOGGLE"}}}}},
            {{{{P{"RAPID FIRE"}}}, {{P{"DYNAMIC FIRE"}}}, {{P{"SMART FIRE"}}}, {{P{"BURST FIRE"}}}}},
        }},
        // pge9Global
        {{
            {{{{P{"PUMP WALL"}, P{"PUMP FLOOR"}}},
              {{P{"PUMP RAMP"}, P{"INSTANT PICKAXE"}}},
              {{P{"EDIT SHOT"}, P{"WALL TAKE"}}},
              {{P{"GHOST PEEK"}, P{"PUMP SMG"}}}}},
            {{{{P{"GLOBAL MOD ACTIVATION CONTROL"}}},
              {{P{"PUMP SMG QUICK TOGGLE"}, P{"GLOBAL MOD MASTER QUICK TOGGLE"}}},
              {{P{"GLOBAL KILL SWITCH QUICK TOGGLE"}, P{"Auto Ping"}, P{"BLOCK RUMBLE", false}}}}},
        }},
    }};
    return layouts;
}

// Notes that more than one panel carries, each worded in one place, so that a change reaches all
// of its panels. The always-active note and the build exception are separate because "EDIT SHOT"
// has the first without the second.
constexpr std::string_view kRepeater = "*Repeater From The Button Page*";
constexpr std::string_view kHipFireAbuse = "*Hip Fire Enables Abuse Using Ads or Fire*";
constexpr std::string_view kInverted = "*Inverted Axis Matches In Game Setting*";
constexpr std::string_view kHipFireRecoil = "*Hip Fire ON Activates By Using Fire*";
constexpr std::string_view kAdsFire = "*ADS + FIRE Activates Or FIRE Activates*";
constexpr std::string_view kAlwaysActive = "*Always Active*";
constexpr std::string_view kExceptBuild = "*Except When Build Track/Edit Is Activated*";
constexpr std::string_view kMatchButtons = "*Match Your In-Game Buttons*";
constexpr std::string_view kConfirmOff = "*Confirm On Release MUST BE OFF In Game*";

// Rows are found by page and title together, so their order does not matter as long as no pair
// comes twice; NotesOf would return the first. A panel without notes needs no row.
const std::vector<PanelNotes>& NotesTable() {
    using enum Page;
    // Static, since NotesOf hands out pointers to these rows. The row for "BUILD MODS/BUTTONS"
    // ends in four lists, as many as the columns its breaks ask for, so the two tables have to be
    // changed together.
    static const std::vector<PanelNotes> notes = {
        {pge0Menu, "LED", {}, {"Brightest = 1         Dimmest = 50"}},
        {pge1Buttons, "COMBAT CONTROL", {}, {kMatchButtons}},
        {pge1Buttons, "BUILD CONTROL", {}, {kMatchButtons}},
        {pge1Buttons, "EDIT CONTROL", {}, {kMatchButtons}},
        {pge1Buttons, "MASTER SPEED TOGGLE CONTROL", {},
         {"*If A Mod Conflicts With Another Mod It Will Automatically Be Disabled*",
          "*Kill Switch Disables All Mods Except Edit Mods*"}},
        {pge1Buttons, "RECOIL FINE TUNE CONTROL", {},
         {"*On The Fly Adjustment*Functions With All Recoil Methods*"}},
        {pge1Buttons, "GLOBAL MOD ACTIVATION CONTROL", {"* Each Mod Enabled In Global Mod Tab *"}, {}},
        {pge1Buttons, "EDIT MOD CONTROL", {"* Each Mod Enabled In Edit Tab *"},
         {"*Edit Assist must be Edit Only in game*", "* IT MUST HAVE NO HOLD TIME*",
          "*It is also used for COMBOS*", "*Fast Reset + Double Edit + Edit Shot*"}},
        {pge1Buttons, "BUILD MODE MOD CONTROL", {"* Each Mod Enabled In Build Tab *"},
         {"*MUST BE IN BUILD MODE*"}},
        {pge2Edit, "EDIT CONTROL", {}, {"*Repeaters From The Button Page*"}},
        {pge2Edit, "EDIT MOD CONTROL", {},
         {"*Edit Assist must be Edit ONLY in game*", "*Edit Assist  is also used for Combos*",
          "*Fast Reset + Double Edit + Edit Shot*", "*MUST HAVE NO HOLD TIME*",
          "*Repeaters From The Button Page*"}},
        {pge2Edit, "INSTANT EDIT + RESET", {},
         {"*Instant Edit Will Auto Confirm On Release Of Select*",
          "*Instant Reset Will Auto Confirm On Press Of Reset*", kConfirmOff}},
        {pge2Edit, "EDIT ASSIST/FAST RESET", {},
         {"*Assist Will Hold Select While Holding Assist + Auto Confirm*",
          "*While Holding Assist Press The Reset + Release Buttons*", kConfirmOff}},
        {pge2Edit, "EDIT SENSITIVITY/DOUBLE EDIT", {},
         {"*Fast Reset Will Instantly Reset By Pressing Fast Reset Button*",
          "*Tap Double Edit Button To Perform A Double Edit Rapidly*",
          "*Sensitivity Allows For Much Quicker Edits Set In Game Max 5.0*"}},
        {pge3Build, "BUILDER PRO", {},
         {"*MUST BE SWITCH ONLY IN GAME*", "*ON BY DEFAULT*", "*Hold Button To Enter Build Mode*",
          "*Release Button To Exit Build Mode*"}},
        {pge3Build, "BUILD TRACKER", {},
         {"*Build Mode Will Be Tracked*", "*Auto Enable/Disable Build + Combat Mods*"}},
        {pge3Build, "BUILD MODS/BUTTONS", {}, {},
         {{"*RFW Will Build A Ramp Floor Wall*", "*Press Just Before The End Of The Ramp*"},
          {"*BH 90 Double Tap To Build Ramp + Floor*", "*Create Momentum By Moving Forward*"},
          {"*Tap To Build Floor + Pyrimid *", "*Hold To Spam Continuously*"},
          {"*Double Tap To Spam Traps*", "*Use Look Stick To Direct*"}}},
        {pge4Assist, "Quick Enable All", {},
         {"*Include All Aim Assist's*", "*Toggles All 11 Assist's On*"}},
        {pge4Assist, "AIM ASSIST QUICK TOGGLE", {}, {kRepeater, "*Master Toggle For Aim Assist*"}},
        {pge5Abuse, "AIM ABUSE QUICK TOGGLE", {}, {kRepeater, "*Master Toggle For Aim Abuse*"}},
        {pge5Abuse, "DYNAMIC ABUSE", {},
         {"*Speed Controlled By Pressure Of Ads/Fire Button*", kHipFireAbuse,
          "*Hold Time Is Used As A Baseline x 10*"}},
        {pge5Abuse, "ADAPTIVE ABUSE", {},
         {"*Speed Controlled By Pressure Of The RX+RY Axis*", kHipFireAbuse,
          "*Hold Time Is Used As A Baseline x 5 *"}},
        {pge5Abuse, "STANDARD ABUSE", {},
         {"*Abuse Which Will Set The ADS Button At 100%*", kHipFireAbuse}},
        {pge5Abuse, "Vurn ABUSE", {},
         {"*Pressure Of The ADS Button Will Be Set At 70%*", kHipFireAbuse}},
        {pge6Recoil, "LEGACY RECOIL", {},
         {"*Rumble Activates OFF Uses ADS + FIRE To Apply Power*",
          "*Rumble Activates ON Uses Vibration To Apply Power*", kInverted, kHipFireRecoil}},
        {pge6Recoil, "SMART RECOIL", {"** RUMBLE ONLY **"}, {kInverted, kHipFireRecoil}},
        {pge6Recoil, "PROGRESSION RECOIL", {}, {kInverted, kHipFireRecoil}},
        {pge6Recoil, "Vurn POLAR RECOIL", {"** RUMBLE ONLY **"}, {kInverted, kHipFireRecoil}},
        {pge6Recoil, "ANTI RECOIL QUICK TOGGLE", {}, {kRepeater, "*Master Toggle For Anti Recoil*"}},
        {pge6Recoil, "RECOIL FINE TUNE CONTROL", {},
         {"*On The Fly Adjustments If Recoil Is Active And In Use, You Will Feel A Vibration*",
          "*If Adjusted Too High Or To Low It Will Revert Back To A Lower Setting*", kRepeater}},
        {pge7Shot, "DROP SHOT QUICK TOGGLE", {}, {kRepeater, "*Master Toggle For Drop Shot*"}},
        {pge7Shot, "JUMP SHOT QUICK TOGGLE", {}, {kRepeater, "*Master Toggle For Jump Shot*"}},
        {pge7Shot, "STRAFE SHOT QUICK TOGGLE", {}, {kRepeater, "*Master Toggle For Strafe Shot*"}},
        {pge7Shot, "SMART SHOT QUICK TOGGLE", {}, {kRepeater, "*Master Toggle For Smart Shot*"}},
        {pge7Shot, "DROP SHOT", {}, {"*Repeatadly Crouch When Pressing Fire*"}},
        {pge7Shot, "JUMP SHOT", {}, {"*Repeatadly Jump When Pressing Fire*"}},
        {pge7Shot, "STRAFE SHOT", {}, {"*Strafe Left + Right For Set Time When Pressing Fire*"}},
        {pge7Shot, "SMART SHOT", {}, {"*Strafe + Drop Shot When Pressing Fire*Secondary Strafe Time*"}},
        {pge8Fire, "FIRE MOD QUICK TOGGLE", {}, {kRepeater, "*Master Toggle For Fire Mods*"}},
        {pge8Fire, "RAPID FIRE", {}, {"*Adjustable Rapid Fire*", kAdsFire}},
        {pge8Fire, "DYNAMIC FIRE", {}, {"*Dynamic Fire Speed Set By Pressure*", kAdsFire}},
        {pge8Fire, "SMART FIRE", {}, {"*Adjustable Smart Fire For Better Accuracy*", kAdsFire}},
        {pge8Fire, "BURST FIRE", {}, {"*AdjustableBurst Fire*", kAdsFire}},
        {pge9Global, "PUMP WALL", {}, {"*Pump Shot Then Build Wall*", kAlwaysActive, kExceptBuild}},
        {pge9Global, "PUMP FLOOR", {}, {"*Pump Shot Then Build Floor*", kAlwaysActive, kExceptBuild}},
        {pge9Global, "PUMP RAMP", {}, {"*Pump Shot Then Build Ramp*", kAlwaysActive, kExceptBuild}},
        {pge9Global, "INSTANT PICKAXE", {},
         {"*Auto Swap To Weapon On Release Of Fire*", kAlwaysActive, kExceptBuild}},
        {pge9Global, "WALL TAKE", {},
         {"*Pickaxe Wall As It Breaks Press Square*", kAlwaysActive, kExceptBuild}},
        {pge9Global, "GHOST PEEK", {},
         {"*Pop Up Then Take A Shot Behind Ramp*", kAlwaysActive, kExceptBuild}},
        {pge9Global, "EDIT SHOT", {}, {"*Edit A Window Then Fire A Shot And Reset*", kAlwaysActive}},
        {pge9Global, "PUMP SMG", {},
         {"*Press Reload --> Activates -->Release Fire To Swap*",
          "*Swap Left -->Swap Right -->Reload To Repeat*", "*Build/Edit/Changing Weapon Cancels Mod*"}},
        {pge9Global, "PUMP SMG QUICK TOGGLE", {},
         {"*Toggle Optional When Enabled Reload To Activate, 2 Swaps Per Activation*"}},
        {pge9Global, "Auto Ping", {}, {"*Auto Ping ADS + FIRE*", "*Fast Ping Optional/Extra Triggers*"}},
        {pge9Global, "GLOBAL MOD MASTER QUICK TOGGLE", {},
         {"*All Mods On This Page Will Be Disabled Except Instant Pickaxe*"}},
        {pge9Global, "GLOBAL KILL SWITCH QUICK TOGGLE", {},
         {"*All Active Mods Will Be Disabled Except For Edit Mods*"}},
        {pge9Global, "BLOCK RUMBLE", {}, {"*Block Vibration On Controller*"}},
    };
    return notes;
}

// One note, not three: string literals side by side are joined, and only a comma would begin
// another. It is the bottom note of the pages numbered 5, 6 and 7, the last of which adds a second
// one.
constexpr std::string_view kAbuseBottom[] = {
    "*ON/OFF Switch Include In The Script* *On By Default Sets Mod On When The Script Is First "
    "Loaded* *Only One Default Can Be Enabled*"};

const std::array<std::vector<std::string_view>, kPageCount>& BottomNotes() {
    // Indexed by page number like Layouts, so the empty lists hold the places of pages 0, 8 and 9
    // and must not be removed. Within a list, literals without a comma between them are one note.
    static const std::array<std::vector<std::string_view>, kPageCount> notes = {{
        {},
        {"*Check The Manual For Mod Description*            *Hover Over Mods For Hints*            "
         "*Buttons Are Repeated In Mod Categorys*"},
        {"*Hold Pointer Over Labels For Mod Information*  *Buttons Are Repeaters From The Button "
         "Page*   *ON/OFF Switch Include In The Script*  *All Mods Are On By Default*"},
        {"*Buttons Are Repeaters From The Button Page*   *ON/OFF Switch Include In The Script*  *On "
         "By Default Sets Mod On When The Script Is First Loaded*"},
        {"* Each Aim Assist Is Underlined + Numbered, Some Aim Assists Share Settings* *YES/NO "
         "Switch Include In The Script* *Only One Can Be Enabled By Default*"},
        {kAbuseBottom[0]},
        {kAbuseBottom[0]},
        {kAbuseBottom[0],
         "*If Shot Mods Conflict With Each Other Then They Will Be Disabled Automatically When "
         "Toggling Each Mod*"},
        {},
        {},
    }};
    return notes;
}

// Keyed by the control's name. A control that is not listed has no heading, and RowHeadingOf
// returns null for it.
constexpr RowHeading kRowHeadings[] = {
    {"sedtAltPolarRadiusMin", "RADIUS"}, {"sedtAltPolarRadiusMax", "RADIUS"},
    {"sedtAltPolarRadiusInc", "RADIUS"}, {"sedtAltPolarAngleMin", "ANGLE"},
    {"sedtAltPolarAngleMax", "ANGLE"},   {"sedtAltPolarAngleInc", "ANGLE"},
    {"sedtAltElippseRX", "RADIUS"},      {"sedtAltElippseRY", "RADIUS"},
    {"sedtAltElippseLow", "ANGLE"},      {"sedtAltElippseHigh", "ANGLE"},
    {"sedtAltDynamicPRX", "RADIUS"},     {"sedtAltDynamicPRY", "RADIUS"},
    {"sedtAltDynamicPAngle", "ANGLE"},
};

// Handed out whole by SubHeadings, as kUnits is by Units: callers match the control names
// themselves, while row headings have a lookup by name.
constexpr SubHeading kSubHeadings[] = {
    {"edtLine1", "Enter Script Name"},
    {"ledScreenSaver", "Screen Saver"},
};

constexpr Unit kUnits[] = {
    {"sedtTimeout", "Minutes"},
};

constexpr std::string_view kControllerHint = "Select Your Controller Type Playstation Or Xbox";
// LOGO passes its hint argument on as it stands, so a row of logos.def can name a constant,
// provided it is declared above the table. The blank at the end is part of the text;
// SpokenDescription strips such blanks from a hint.
constexpr std::string_view kKeyboardHint =
    "Select This Also If Keyboard Constants Are Required For Activators + Triggers ";

// The # operator makes strings of the switch and object names, while Logo::name must be an
// existing enumerator or the build fails. The picture and spoken arguments are accepted but not
// used in this table.
constexpr ControllerPicture kControllerPictures[] = {
#define LOGO(name, sw, object, picture, spoken, hint) {#sw, #object, Logo::name, hint},
#include "settings/logos.def"
};

// Credits returns a span over this vector, which is valid after the call because the vector is
// static.
const std::vector<CreditGroup>& CreditsTable() {
    static const std::vector<CreditGroup> credits = {
        {"Designer + Creator:", {"Quorvane"}},
        {"Special Thanks To:", {"The Padwright Community"}},
        {" Credit For Creators:", {"Vurn  -  Zib  -  Velko"}},
        {"Top Testers:", {"Tamsin Orrel  -  Brisk  -  Odunaro"}},
    };
    return credits;
}

}  // namespace

// No range test: the page must be one of the kPageCount real ones. BottomNote has the same
// condition.
const PageLayout& LayoutOf(Page page) { return Layouts()[static_cast<int>(page)]; }

// Null when the panel has no notes, so callers must test the result. The title alone would not do:
// "EDIT CONTROL" stands on both the button page and the edit page, with different notes.
const PanelNotes* NotesOf(Page page, std::string_view panel) {
    for (const PanelNotes& n : NotesTable())
        if (n.page == page && n.panel == panel) return &n;
    return nullptr;
}

// Empty for a page without a bottom note. The span points into a static table and stays valid.
std::span<const std::string_view> BottomNote(Page page) {
    return BottomNotes()[static_cast<int>(page)];
}

std::span<const SubHeading> SubHeadings() { return kSubHeadings; }
const RowHeading* RowHeadingOf(std::string_view control) {
    for (const RowHeading& h : kRowHeadings)
        if (h.control == control) return &h;
    return nullptr;
}
std::span<const Unit> Units() { return kUnits; }
std::span<const ControllerPicture> ControllerPictures() { return kControllerPictures; }
std::span<const CreditGroup> Credits() { return CreditsTable(); }

// Null for a switch that is not in the logo table. PanelRows also uses this as a test, to give
// controller switches rows of their own although they may have no label.
const ControllerPicture* ControllerPictureOf(std::string_view switchName) {
    for (const ControllerPicture& c : ControllerPictures())
        if (c.switchName == switchName) return &c;
    return nullptr;
}

namespace {
// A row may mix settings and bindings; one binding among its items is enough.
bool HasBinding(const PanelRow& row) {
    return std::any_of(row.items.begin(), row.items.end(), [](const PanelRowItem& i) { return i.binding; });
}
}  // namespace

// Gives the panel's columns, each a list of rows. Settings are placed first, in descriptor order;
// then bindings are added, since they may join a row that a setting has begun. The order of the
// descriptor tables is therefore the order within the panel. A panel without descriptors gives one
// empty column.
std::vector<std::vector<PanelRow>> PanelRows(Page page, const PanelPlacement& placement) {
    // Starts with one column so that back() is valid from the first setting on.
    std::vector<std::vector<PanelRow>> columns(1);
    for (const SettingDescriptor& d : SettingDescriptors()) {
        if (d.page != page || d.panel != placement.panel) continue;
        // The named setting becomes the first of the new column. Naming the panel's first setting
        // would leave the first column empty.
        if (std::find(placement.columnBreaks.begin(), placement.columnBreaks.end(), d.name) !=
            placement.columnBreaks.end())
            columns.emplace_back();
        std::vector<PanelRow>& rows = columns.back();
        // A setting without a label belongs to the control before it and joins that row. At the
        // top of a column there is no such row, so it starts one even without a label.
        if (d.label.empty() && !ControllerPictureOf(d.name) && !rows.empty()) {
            rows.back().items.push_back({&d, nullptr});
            continue;
        }
        rows.push_back({d.label, {{&d, nullptr}}});
    }

    std::vector<const BindingDescriptor*> bindings;
    // Collected before any is placed, because the choice below depends on how many there are.
    for (const BindingDescriptor& b : BindingDescriptors())
        if (b.page == page && b.panel == placement.panel) bindings.push_back(&b);
    const auto startsRow = [](const BindingDescriptor* b) { return b->position != Position::Press; };
    // Bindings are dealt out one to a column when those that start a row are exactly as many as
    // the columns. With four columns and four such bindings each column gets one; with three, all
    // bindings go to the last column. The equal count also keeps next inside the columns.
    const bool deal = columns.size() > 1 &&
                      std::count_if(bindings.begin(), bindings.end(), startsRow) ==
                          static_cast<long>(columns.size());
    std::size_t next = 0;
    std::vector<PanelRow>* rows = &columns.back();
    for (const BindingDescriptor* b : bindings) {
        // A Press binding does not move on to the next column, so it lands in that of the binding
        // before it.
        if (deal && startsRow(b)) rows = &columns[next++];
        // Points into *rows, which may move its elements when a row is added. It is used before
        // that happens and set anew for each binding.
        PanelRow* join = nullptr;
        for (PanelRow& row : *rows) {
            if (row.label != b->label) continue;
            const bool holdHere = std::any_of(row.items.begin(), row.items.end(), [](const PanelRowItem& i) {
                return i.binding && i.binding->position == Position::Hold;
            });
            // A Press joins a row of its label that already has a Hold, and a Hold joins one that
            // has no binding yet. With a switch row "X", a Hold "X" and then a Press "X", all
            // three end up in one row. If the Press came first, it would take a row of its own and
            // so would the Hold, so the descriptors need the Hold ahead of its Press. Any other
            // position always gets a new row. If several rows fit, the last one is taken.
            if (b->position == Position::Press && holdHere) join = &row;
            if (b->position == Position::Hold && !HasBinding(row)) join = &row;
        }
        // An item has either a setting or a binding and null for the other; BuildSpokenNames
        // relies on this when it asks for an item's name.
        if (join)
            join->items.push_back({nullptr, b});
        else
            rows->push_back({b->label, {{nullptr, b}}});
    }
    return columns;
}

// BuildSpokenNames does not let such a switch head a group of rows.
bool IsSmallSwitch(const SettingDescriptor& d) { return d.onByDefault; }

// True when there is a hint but HintFor gives none for a default HintState, so the hint depends on
// the state. An empty hint is never gated.
bool IsModelGatedHint(std::string_view name, std::string_view hint) {
    return !hint.empty() && HintFor(HintState{}, name).empty();
}

namespace {

// A panel's heading as a name says it: its words in capitals with a vowel
// become capitalised words ("DROP SHOT" as "Drop Shot"); abbreviations
// ("SMG") stay as they are.
std::string HeadingWords(std::string_view heading) {
    // A word is a run of letters, and anything else ends it: "EDIT ASSIST/FAST RESET" becomes
    // "Edit Assist/Fast Reset" and "PUMP SMG" becomes "Pump SMG". A word that already has small
    // letters is left alone, so "Vurn ABUSE" becomes "Vurn Abuse".
    std::string out(heading);
    std::size_t start = 0;
    // Runs one step past the last character, so that a word at the very end is closed too.
    for (std::size_t i = 0; i <= out.size(); ++i) {
        if (i < out.size() && std::isalpha(static_cast<unsigned char>(out[i]))) continue;
        // Two separators in a row, as around a "+", leave an empty run; i > start keeps it from
        // counting as a word.
        bool capitals = i > start, vowel = false;
        for (std::size_t k = start; k < i; ++k) {
            capitals = capitals && std::isupper(static_cast<unsigned char>(out[k]));
            vowel = vowel || std::string_view("AEIOU").find(out[k]) != std::string_view::npos;
        }
        // The first letter is skipped, as it stays a capital.
        if (capitals && vowel)
            for (std::size_t k = start + 1; k < i; ++k)
                out[k] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[k])));
        start = i + 1;
    }
    return out;
}

// A mod switch's label without its number ("7.Progression Assist" as
// "Progression Assist").
std::string WithoutNumber(std::string label) {
    std::size_t i = 0;
    while (i < label.size() && std::isdigit(static_cast<unsigned char>(label[i]))) ++i;
    // Both the digits and the dot are needed: a label that merely starts with a number, such as
    // "90 X", stays whole, and so does one that is digits only.
    if (i > 0 && i < label.size() && label[i] == '.') label.erase(0, i + 1);
    return label;
}

// Labels that say what their control is only by the rows around them: the
// progression's two increments stand between the minimum and maximum of
// what they step.
constexpr std::pair<std::string_view, std::string_view> kSpokenLabels[] = {
    {"sedtProgPowInc", "POWER INCREMENT"},
    {"sedtProgWaitInc", "WAIT INCREMENT"},
    {"sedtVurnInc", "POWER INCREMENT"},
};

// Counting and naming in BuildSpokenNames both go through here, so labels are compared in the very
// words that are spoken. The overrides come first, ahead of ControlLabel.
std::string SpokenLabel(std::string_view control) {
    for (const auto& [name, label] : kSpokenLabels)
        if (name == control) return std::string(label);
    return ControlLabel(control);
}

// Works page by page in two passes: the first counts the labels, the second gives a longer name to
// each control whose label repeats on its page. Controls with a label of their own are left out,
// and SpokenName falls back to the plain label for them. The keys are views of the descriptors'
// names, which must outlive the map.
std::unordered_map<std::string_view, std::string> BuildSpokenNames() {
    std::unordered_map<std::string_view, std::string> names;
    for (int p = 0; p < kPageCount; ++p) {
        const Page page = static_cast<Page>(p);
        // Keeps the rows of all panels on the page, as both passes need them and the counts must
        // be complete before the first name is made.
        std::vector<std::pair<std::string_view, std::vector<std::vector<PanelRow>>>> panels;
        for (const LayoutBand& band : LayoutOf(page).bands)
            for (const LayoutColumn& column : band.columns)
                for (const PanelPlacement& placement : column.panels)
                    panels.emplace_back(placement.panel, PanelRows(page, placement));
        const auto nameOf = [](const PanelRowItem& item) {
            return item.setting ? item.setting->name : item.binding->name;
        };
        // How many controls of the page, and of each panel, have each label.
        std::map<std::string, int> onPage;
        // Counted by panel title, across all columns of the panel. A label that repeats in two
        // columns of one panel is therefore not settled by the title.
        std::map<std::pair<std::string_view, std::string>, int> inPanel;
        for (const auto& [panel, columns] : panels)
            for (const auto& rows : columns)
                for (const PanelRow& row : rows)
                    for (const PanelRowItem& item : row.items) {
                        const std::string label = SpokenLabel(nameOf(item));
                        ++onPage[label];
                        ++inPanel[{panel, label}];
                    }
        for (const auto& [panel, columns] : panels) {
            for (const auto& rows : columns) {
                // A mod switch: a full-size switch whose label is its own on
                // the page; a run of them heads the rows after it.
                std::vector<std::string> heads;
                // True once an ordinary row has followed the current heads, so that the next mod
                // switch begins a new group instead of joining the old one. Both variables start
                // afresh in each column.
                bool headsDone = false;
                for (const PanelRow& row : rows) {
                    // A row is made with its first item in PanelRows, so front() is always valid.
                    // Only this item can make the row a head.
                    const PanelRowItem& first = row.items.front();
                    const bool head = first.setting && first.setting->kind == Kind::Switch &&
                                      !IsSmallSwitch(*first.setting) && !row.label.empty() &&
                                      onPage[SpokenLabel(first.setting->name)] == 1;
                    if (head) {
                        // With rows A, B, x, C, x, where A, B and C are mod switches, the first x
                        // is named under "A + B" and the second under "C".
                        if (headsDone) heads.clear();
                        headsDone = false;
                        heads.push_back(WithoutNumber(SpokenLabel(first.setting->name)));
                    } else {
                        // Ordinary rows before the first head leave this false, as there is no
                        // group to end yet.
                        headsDone = !heads.empty();
                    }
                    for (const PanelRowItem& item : row.items) {
                        const std::string label = SpokenLabel(nameOf(item));
                        // Heads pass this test too: their label is unique on the page by
                        // definition, so they need no group.
                        if (onPage[label] == 1) continue;
                        std::string group;
                        // The panel's title is enough when the label comes once in the panel, and
                        // it is the fallback where no switch heads the row. A label "TIME" found
                        // once in each of two panels would be "Drop Shot: TIME" in "DROP SHOT".
                        if (inPanel[{panel, label}] == 1 || heads.empty()) {
                            group = HeadingWords(panel);
                        } else {
                            for (const std::string& h : heads) group += (group.empty() ? "" : " + ") + h;
                        }
                        // emplace keeps an entry that is already there, so a control met twice has
                        // the name from its first place.
                        names.emplace(nameOf(item), group + ": " + label);
                    }
                }
            }
        }
    }
    return names;
}

}  // namespace

std::string SpokenName(std::string_view control) {
    // Built on the first call and kept, as the descriptors and layouts it is made from are treated
    // as fixed. Later calls cost one lookup.
    static const std::unordered_map<std::string_view, std::string> kNames = BuildSpokenNames();
    const auto it = kNames.find(control);
    // A control that no panel places is not in the map either and gets its plain label.
    return it == kNames.end() ? SpokenLabel(control) : it->second;
}

// Empty for anything but a controller switch. The result is a view into the hint with its trailing
// blanks left off, not a copy, and a hint of nothing but blanks comes out empty.
std::string_view SpokenDescription(std::string_view control) {
    const ControllerPicture* picture = ControllerPictureOf(control);
    if (!picture) return {};
    std::string_view hint = picture->hint;
    while (!hint.empty() && hint.back() == ' ') hint.remove_suffix(1);
    return hint;
}

}  // namespace padwright
