// The button defines: the Toggle Strings, then one define line per binding
// the script reads, section by section, noting the bindings left empty.
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

#include "generator/declarations/mod_lists.h"
#include "generator/emitters.h"

namespace padwright {
namespace {

using S = Settings;

// A define line names its binding by the script name bindings.def gives it.
using DefineRow = Binding Settings::*;

// A define line written only when its condition holds.
struct OptionalDefine {
    SwitchCondition when;
    Binding Settings::*binding;
};

// Where each section's "=" stands: the names are padded with blanks to it.
constexpr std::size_t kInGameColumn = 9;
constexpr std::size_t kModButtonsColumn = 14;
constexpr std::size_t kModTriggersColumn = 15;
constexpr std::size_t kToggleAndMenuColumn = 16;  // also the recoil-on-the-fly buttons

const DefineRow kInGameButtons[] = {
    &S::BComboBox1, &S::BComboBox2, &S::BComboBox3, &S::BComboBox4, &S::BComboBox5,
    &S::BComboBox6, &S::BComboBox7, &S::BComboBox8, &S::BComboBox9, &S::BComboBox13,
    &S::BComboBox14, &S::BComboBox15, &S::BComboBox16, &S::BComboBox22, &S::BComboBox23,
    &S::BComboBox24, &S::BComboBox25, &S::BComboBox26, &S::BComboBox27,
};

// Edit shot uses the edit-assist button but does not open the Mod Buttons
// section.
const OptionalDefine kModButtons[] = {
    {{{&S::ledEditAssist, &S::ledFastReset, &S::ledDoubleEdit, &S::ledEditShot}},
     &S::BComboBox17},
    {{{&S::ledFastReset}}, &S::ComboBox18},
    {{{&S::ledDoubleEdit}}, &S::ComboBox20},
    {{{&S::ledRFW}}, &S::ComboBox56},
    {{{&S::ledBHop90}}, &S::BComboBox57},
    {{{&S::ledFlrRf}}, &S::BComboBox58},
    {{{&S::ledInstantTrap}}, &S::BComboBox59},
};

const OptionalDefine kModTriggers[] = {
    {{{&S::ledPumpWall}}, &S::ComboBox33},
    {{{&S::ledPumpWall}}, &S::ComboBox45},
    {{{&S::ledPumpFloor}}, &S::ComboBox39},
    {{{&S::ledPumpFloor}}, &S::ComboBox46},
    {{{&S::ledPumpRamp}}, &S::ComboBox40},
    {{{&S::ledPumpRamp}}, &S::ComboBox47},
    {{{&S::ledGhostPeek}}, &S::ComboBox43},
    {{{&S::ledGhostPeek}}, &S::ComboBox48},
    {{{&S::ledAutoPing}, &S::cyAdvLed3}, &S::ComboBox54},
    {{{&S::ledAutoPing}, &S::cyAdvLed3}, &S::ComboBox55},
    {{{&S::ledEditShot}}, &S::ComboBox44},
    {{{&S::ledEditShot}}, &S::ComboBox49},
    {{{&S::ledWallTake}}, &S::ComboBox50},
    {{{&S::ledWallTake}}, &S::ComboBox51},
};

const DefineRow kRecoilOnTheFly[] = {
    &S::BComboBox52, &S::BComboBox53, &S::BComboBox60,
};

const DefineRow kMenuButtons[] = {
    &S::BComboBox64, &S::BComboBox65, &S::BComboBox66, &S::BComboBox67, &S::BComboBox30,
    &S::BComboBox31,
};

// Writes define lines, noting the bindings that have no entry: such a line
// cannot compile, so the script is refused.
class DefineWriter {
public:
    DefineWriter(const Settings& s, Script& out) : s_(s), out_(out) {}

    // "define <script name>", blanks up to the column, "= <entry>;".
    void define(Binding Settings::*binding, std::size_t column) {
        const BindingDescriptor& d = DescribeBinding(binding);
        const std::string_view entry = BindingText(s_, s_.*binding);
        if (entry.empty()) empty_.push_back(&d);
        constexpr std::string_view kBlanks = "                ";
        if (d.scriptName.size() >= column || column - d.scriptName.size() > kBlanks.size())
            throw std::logic_error("the define name " + std::string(d.scriptName) + " does not fit its column");
        out_.add("define ", d.scriptName, kBlanks.substr(0, column - d.scriptName.size()), "= ", entry, ";");
    }
    void define(std::span<const DefineRow> rows, std::size_t column) {
        for (DefineRow r : rows) define(r, column);
    }
    void define(std::span<const OptionalDefine> rows, std::size_t column) {
        for (const OptionalDefine& r : rows)
            if (r.when.holds(s_)) define(r.binding, column);
    }
    EmptyBindings empty() && { return std::move(empty_); }

private:
    const Settings& s_;
    Script& out_;
    EmptyBindings empty_;
};

}  // namespace

EmptyBindings EmitButtonDefines(const Settings& s, Script& out) {
    DefineWriter defines(s, out);
    if (SectionWritten(s, Section::ToggleStrings)) {
        Banner(out, Section::ToggleStrings);
        out.blank();
        for (const QuickToggleGroup& g : QuickToggleGroups())
            if (s.*g.toggle) out.add(g.toggleString);
    }
    out.blank();

    Banner(out, Section::InGameButtons);
    defines.define(kInGameButtons, kInGameColumn);
    out.lines<Block{
        "define Up       = PS4_UP;",
        "define Down     = PS4_DOWN;",
        "define Left     = PS4_LEFT;",
        "define Right    = PS4_RIGHT;",
        "define RX       = PS4_RX;",
        "define RY       = PS4_RY;",
        "define LX       = PS4_LX;",
        "define LY       = PS4_LY;",
        "define On       = TRUE;",
        "define Off      = FALSE;",
    }>();

    if (SectionWritten(s, Section::ModButtons)) Banner(out, Section::ModButtons);
    defines.define(kModButtons, kModButtonsColumn);

    if (SectionWritten(s, Section::ModTriggers)) Banner(out, Section::ModTriggers);
    defines.define(kModTriggers, kModTriggersColumn);

    if (SectionWritten(s, Section::ModToggleButtons)) Banner(out, Section::ModToggleButtons);
    for (const QuickToggleGroup& g : QuickToggleGroups()) {
        if (!(s.*g.toggle)) continue;
        defines.define(g.hold, kToggleAndMenuColumn);
        defines.define(g.press, kToggleAndMenuColumn);
    }

    if (SectionWritten(s, Section::RecoilOnTheFly)) {
        Banner(out, Section::RecoilOnTheFly);
        defines.define(kRecoilOnTheFly, kToggleAndMenuColumn);
    }

    if (SectionWritten(s, Section::MenuButtons)) {
        Banner(out, Section::MenuButtons);
        defines.define(kMenuButtons, kToggleAndMenuColumn);
        out.blank();
    }
    out.blank();
    return std::move(defines).empty();
}

}  // namespace padwright
