/*
 * Loads a generated script into a runner and steps it cycle by cycle under input from keys, screen
 * and controller. The constructor either leaves a text in problem_, after which Step does nothing
 * and outputs read 0, or fills the bindings and the rows of switches and values that later calls
 * use. Each input source keeps its own slots; Step merges them, hands the result to the runner,
 * advances it and adds the cycle to the history. Switches, values and the menu's place are read
 * from the script's variables at the moment of the call, not stored.
 */
#include "document/trial.h"

#include <algorithm>
#include <cctype>

#include "document/preview.h"
#include "generator/declarations/mod_lists.h"
#include "settings/mod_groups.h"
#include "text/line_diff.h"

namespace padwright {
namespace {

using runner::IsControllerInput;
using runner::IsKey;
using runner::IsStickAxis;

// The controller's inputs, numbered as the binding lists order them.
enum Input : int {
    kPs = 0, kShare, kOptions, kR1, kR2, kR3, kL1, kL2, kL3, kRx, kRy, kLx, kLy,
    kUp, kDown, kLeft, kRight, kTriangle, kCircle, kCross, kSquare, kTouch,
    kPr2 = 22, kPl1, kPl2,  // the Xbox list's paddles past its 22nd button (PR1)
};
// These numbers index the input slots directly, so an entry out of place would drive another
// input; the assert ties four of them to the runner's own numbers.
static_assert(kRx == runner::kRightX && kLy == runner::kLeftY && kR2 == runner::kRightTrigger && kL2 == runner::kLeftTrigger);

// The left hand on the stick and the shoulders, the right on the face
// buttons and the other stick; the menu's steps on the arrows.
constexpr KeyMapping kKeyMap[] = {
    {"W", kLy, -100}, {"A", kLx, -100}, {"S", kLy, 100}, {"D", kLx, 100},
    {"T", kRy, -100}, {"F", kRx, -100}, {"G", kRy, 100}, {"H", kRx, 100},
    {"UP", kUp, 100}, {"DOWN", kDown, 100}, {"LEFT", kLeft, 100}, {"RIGHT", kRight, 100},
    {"I", kTriangle, 100}, {"L", kCircle, 100}, {"K", kCross, 100}, {"J", kSquare, 100},
    {"Q", kL1, 100}, {"E", kR1, 100}, {"Z", kL2, 100}, {"C", kR2, 100},
    {"X", kL3, 100}, {"V", kR3, 100},
    {"TAB", kShare, 100}, {"ENTER", kOptions, 100}, {"BACKSPACE", kTouch, 100}, {"P", kPs, 100},
    {"8", kPr2, 100}, {"9", kPl1, 100}, {"0", kPl2, 100},
};

// The sticks as the key map shows them.
constexpr struct {
    int x, y;
    std::string_view name;
} kSticks[] = {{kLx, kLy, "left stick"}, {kRx, kRy, "right stick"}};

// Indexed by PadPart's value, so the order must follow that enum; the assert below checks the
// length but not the order. Touchpad and UpperRightPaddle share input 21 and so one slot, where
// the value set last stands.
constexpr int kPartInputs[] = {
    kCross, kCircle, kSquare, kTriangle, kShare, kPs, kOptions, kL3, kR3,
    kL1, kR1, kUp, kDown, kLeft, kRight, kTouch,
    kTouch /* XB1_PR1 */, kPl1, kPr2, kPl2,
    kLx, kLy, kRx, kRy, kL2, kR2,
};
static_assert(std::size(kPartInputs) == static_cast<std::size_t>(PadPart::RightTrigger) + 1);

// The result is a view into the caller's text, which must outlive it.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A caption of the pages or the menu as a label: "Fire:" is "Fire".
std::string LabelOf(std::string_view caption) {
    // Trimmed before and after the colon goes, since blanks may stand on either side of it: "Fire
    // : " becomes "Fire :", then "Fire ", then "Fire".
    caption = Trimmed(caption);
    if (caption.ends_with(':')) caption.remove_suffix(1);
    return std::string(Trimmed(caption));
}

// The variable a menu row's line declares ("int PolarRadius   = ").
std::string VariableOf(std::string_view prefix) {
    if (prefix.starts_with("int ")) prefix.remove_prefix(4);
    return std::string(prefix.substr(0, prefix.find_first_of(" =")));
}

// How a key is shown: letters and digits as they are, the others in words.
std::string KeyCaption(std::string_view key) {
    if (key.size() == 1) return std::string(key);
    std::string caption(key);
    std::transform(caption.begin() + 1, caption.end(), caption.begin() + 1,
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return caption;
}

// A key of the script's keyboard list, by the key's name.
std::optional<int> KeyboardKey(std::string_view key) {
    // "W" is looked up as "KEY_W". A name without a constant, or with one outside the key range,
    // gives nothing.
    const std::optional<int> id = runner::ControllerConstant("KEY_" + std::string(key));
    if (id && IsKey(*id)) return id;
    return std::nullopt;
}

// Controller inputs keep their numbers and the keys follow them: kKeyBase + 3 lands in slot
// kControllerInputs + 3. Other ids give -1, which callers must test before indexing. Step does the
// reverse conversion.
int Slot(int id) {
    if (IsControllerInput(id)) return id;
    if (IsKey(id)) return runner::kControllerInputs + id - runner::kKeyBase;
    return -1;
}

// A stick runs from -100 to 100, everything else from 0 to 100, so -20 stays on a stick but
// becomes 0 on a trigger.
int Clamped(int id, int value) { return IsStickAxis(id) ? std::clamp(value, -100, 100) : std::clamp(value, 0, 100); }

std::string LoadProblemText(const std::vector<runner::LoadProblem>& problems) {
    std::string text = "The runner cannot read this script:";
    // Five problems at most, so that a badly broken script still gives a short message.
    for (std::size_t i = 0; i < problems.size() && i < 5; ++i)
        text += "\nline " + std::to_string(problems[i].line) + ": " + problems[i].message;
    return text;
}

}  // namespace

int InputOfPart(PadPart part) { return kPartInputs[static_cast<int>(part)]; }

std::span<const KeyMapping> KeyMap() { return kKeyMap; }

std::string Describe(const BoundButton& bound) { return bound.label + ": " + bound.button; }

std::string ControllerStatus(ControllerState state, std::string_view detail) {
    switch (state) {
        case ControllerState::CannotBeUsed:
            return "A controller cannot be used here (" + std::string(detail) + "); the keys and the mouse work.";
        case ControllerState::NoneConnected:
            return "No controller connected: one connected now is used at once. The keys and the mouse work.";
        case ControllerState::Connected: return "Controller: " + std::string(detail);
    }
    return {};
}

Trial::Trial(const Settings& s, const GenerationResult& script) {
    // running() is just an empty problem_, so each early return has to leave its reason there.
    if (!script.ok()) {
        problem_ = PreviewRefusal(script.missing);
        return;
    }
    const std::string_view text = script.delivered();
    if (std::vector<runner::LoadProblem> problems = runner_.Load(text); !problems.empty()) {
        problem_ = LoadProblemText(problems);
        return;
    }
    // Copied line by line, because faults() quotes them later, when `script` may be gone.
    for (std::string_view line : SplitLines(text)) lines_.emplace_back(line);

    // The bindings the script reads, once each (a repeater names the same).
    std::set<std::string_view> seen;
    for (const BindingDescriptor& d : BindingDescriptors()) {
        if (d.scriptName.empty() || !seen.insert(d.scriptName).second) continue;
        const std::optional<int> input = runner_.Constant(d.scriptName);
        // A name the script lacks, or one whose value is neither an input nor a key, gets no
        // entry.
        if (!input || (!IsControllerInput(*input) && !IsKey(*input))) continue;
        std::string label = LabelOf(d.label);
        if (d.position == Position::Hold) label += " hold";
        if (d.position == Position::Press) label += " press";
        bound_.push_back({std::move(label), InputName(*input), *input, ""});
    }
    // A second pass, because KeyFor asks BoundAsKey, which searches all of bound_; during the
    // first pass it would miss keys bound further down. The substr drops "KEY_" from the button's
    // name.
    for (BoundButton& b : bound_)
        b.key = IsKey(b.input) ? KeyCaption(b.button.substr(4)) : KeyFor(b.input);

    // The groups' switches the quick toggles flip, then the mods' the menu does.
    for (const QuickToggleGroup& g : QuickToggleGroups())
        if (QuickToggleIncluded(s, g.group) && runner_.Variable(g.runtimeSwitch))
            switchRows_.push_back({LabelOf(DescribeBinding(g.hold).label), std::string(g.runtimeSwitch), true});
    // The mods' switches must come after the groups' rows, since menuPlace() skips the groups by
    // their count to reach the menu's first switch.
    const PresentRows present = ComputePresentRows(s);
    for (int row : present.toggleRows) {
        const ModToggleRow& r = ModToggleRowAt(row);
        std::string variable = VariableOf(r.prefix);
        if (runner_.Variable(variable)) switchRows_.push_back({LabelOf(r.label), std::move(variable), false});
    }
    for (int row : present.valueRows) {
        // The limits come from the settings field the row points to; the current value is read
        // from the script in values().
        const ModValueRow& r = ModValueRowAt(row);
        std::string variable = VariableOf(r.prefix);
        if (runner_.Variable(variable))
            valueRows_.push_back({LabelOf(r.label), std::move(variable), (s.*r.number).min, (s.*r.number).max});
    }
}

// ---- Inputs ------------------------------------------------------------------

void Trial::SetInput(InputSource source, int id, int value) {
    const int slot = Slot(id);
    if (slot < 0) return;
    // The source keeps the held value while NotePress remembers the press, so setting 100 and then
    // 0 before a Step still reaches the script.
    sources_[static_cast<int>(source)][slot] = Clamped(id, value);
    NotePress(slot, Clamped(id, value));
}

// Buttons, triggers and keys only: a stick's keys cancel each other.
void Trial::NotePress(int slot, int value) {
    if (slot < runner::kControllerInputs && IsStickAxis(slot)) return;
    // The largest value wins, so a release, which arrives as 0, does not wipe out the press before
    // it.
    pressedSinceStep_[slot] = std::max(pressedSinceStep_[slot], value);
}

int Trial::SourceInput(InputSource source, int id) const {
    const int slot = Slot(id);
    // This source's own value, before Step merges it with the others; 0 for an unknown id.
    return slot < 0 ? 0 : sources_[static_cast<int>(source)][slot];
}

void Trial::ReleaseAll(InputSource source) {
    sources_[static_cast<int>(source)].fill(0);
    // Without this the next key event would rebuild the source from the old set and press the
    // released keys again.
    if (source == InputSource::Keys) heldKeys_.clear();
}

bool Trial::BoundAsKey(int keyId) const {
    return std::any_of(bound_.begin(), bound_.end(), [&](const BoundButton& b) { return b.input == keyId; });
}

bool Trial::KeyDown(std::string_view key) {
    const bool mapped = KeyboardKey(key) || std::any_of(std::begin(kKeyMap), std::end(kKeyMap),
                                                        [&](const KeyMapping& m) { return m.key == key; });
    if (!mapped) return false;
    // A set, so the keyboard's auto-repeat of a held key adds nothing.
    heldKeys_.emplace(key);
    ApplyKeys();
    return true;
}

bool Trial::KeyUp(std::string_view key) {
    const auto held = heldKeys_.find(key);
    // Also the case for a key that ReleaseAll has already let go.
    if (held == heldKeys_.end()) return false;
    heldKeys_.erase(held);
    ApplyKeys();
    return true;
}

// The keys' source from the keys held: opposite sides of a stick cancel.
void Trial::ApplyKeys() {
    // Rebuilt from zero at each change, so letting a key go needs no undoing. With A and D held,
    // the stick's x is -100 + 100 = 0; letting A go leaves 100. Values that SetInput stored under
    // Keys are overwritten here.
    auto& keys = sources_[static_cast<int>(InputSource::Keys)];
    keys.fill(0);
    for (const std::string& key : heldKeys_) {
        if (const std::optional<int> id = KeyboardKey(key)) {
            keys[Slot(*id)] = 100;
            // With "KEY_W" bound by the script, W sets that key alone and does not also push the
            // left stick.
            if (BoundAsKey(*id)) continue;
        }
        for (const KeyMapping& m : kKeyMap)
            if (m.key == key) keys[m.input] = IsStickAxis(m.input) ? keys[m.input] + m.value : m.value;
    }
    for (int id = 0; id < runner::kControllerInputs; ++id) keys[id] = Clamped(id, keys[id]);
    // Noted for each slot, so a key tapped between two cycles is still seen for one.
    for (int slot = 0; slot < kSlots; ++slot) NotePress(slot, keys[slot]);
}

std::string Trial::KeyFor(int input) const {
    std::string keys;
    for (const KeyMapping& m : kKeyMap) {
        if (m.input != input) continue;
        // Such a key does not reach the key map's input in ApplyKeys, so it must not be offered
        // for it.
        if (const std::optional<int> id = KeyboardKey(m.key); id && BoundAsKey(*id)) continue;
        keys += (keys.empty() ? "" : " ") + KeyCaption(m.key);
    }
    return keys;
}

std::vector<KeyMapLine> Trial::KeyMapLines() const {
    std::vector<KeyMapLine> lines;
    for (const auto& stick : kSticks) {
        std::string keys;
        for (const KeyMapping& m : kKeyMap)
            if (m.input == stick.x || m.input == stick.y)
                if (const std::optional<int> id = KeyboardKey(m.key); !id || !BoundAsKey(*id))
                    keys += (keys.empty() ? "" : " ") + KeyCaption(m.key);
        // A stick whose keys are all bound as keyboard keys gets no line.
        if (!keys.empty())
            lines.push_back({keys, std::string(stick.name) + " (" + InputName(stick.x) + ", " + InputName(stick.y) + ")"});
    }
    for (const KeyMapping& m : kKeyMap) {
        if (IsStickAxis(m.input)) continue;
        if (family() == runner::Family::PlayStation && m.input >= static_cast<int>(kPs4Buttons.size())) continue;  // no such button
        const std::string name = InputName(m.input);
        if (const std::optional<int> id = KeyboardKey(m.key); id && BoundAsKey(*id)) continue;
        lines.push_back({KeyCaption(m.key), name});
    }
    return lines;
}

// ---- Running -----------------------------------------------------------------

void Trial::Step() {
    if (!running()) return;
    // Buttons take the largest source and sticks the sum: a trigger at 40 and 100 gives 100, a
    // stick at 60 and 70 gives 130, which is clamped to 100 on its way to the runner.
    for (int slot = 0; slot < kSlots; ++slot) {
        const int id = slot < runner::kControllerInputs ? slot : runner::kKeyBase + slot - runner::kControllerInputs;
        int value = 0;
        for (const auto& source : sources_)
            value = IsStickAxis(id) ? value + source[slot] : std::max(value, source[slot]);
        // A press shorter than a cycle: the script sees it for one.
        if (value == 0) value = pressedSinceStep_[slot];
        runner_.SetInput(id, Clamped(id, value));
    }
    // Cleared after the loop has read each slot and before the next inputs arrive, so a short
    // press lasts one cycle and no longer.
    pressedSinceStep_.fill(0);
    runner_.Step();
    // Filled after the runner's step, so the outputs are those this cycle produced.
    CycleRecord record;
    for (int id = 0; id < runner::kControllerInputs; ++id) {
        record.inputs[id] = static_cast<std::int8_t>(runner_.Input(id));
        record.outputs[id] = static_cast<std::int8_t>(runner_.Output(id));
    }
    history_.push_back(record);
    // At 10 ms a cycle, 4000 / 10 keeps 400 records. The cycle length is read at each step: if it
    // grew to 20 ms, 200 would be kept and the loop would drop the surplus at once. The max guards
    // the division against 0.
    const std::size_t kept = static_cast<std::size_t>(kHistoryMs / std::max(1, runner_.cycleMs()));
    while (history_.size() > kept) history_.pop_front();
}

// These guards keep a runner without a loaded script from being asked; the fallbacks still let a
// front end draw and name inputs.
long Trial::timeMs() const { return running() ? runner_.timeMs() : 0; }
int Trial::cycleMs() const { return running() ? runner_.cycleMs() : 10; }
int Trial::Input(int id) const { return running() ? runner_.Input(id) : 0; }
int Trial::Output(int id) const { return running() ? runner_.Output(id) : 0; }
const runner::Screen& Trial::screen() const { return running() ? runner_.screen() : dark_; }
runner::Family Trial::family() const { return running() ? runner_.family() : runner::Family::PlayStation; }
// A script without this variable counts as having its menu closed.
bool Trial::menuOpen() const { return Variable("MainMenu").value_or(0) != 0; }

// The menu's entry (ModIndex, from 1) on its page of values or of switches.
std::optional<Trial::MenuPlace> Trial::menuPlace() const {
    if (!menuOpen()) return std::nullopt;
    const int index = Variable("ModIndex").value_or(0);
    if (index < 1) return std::nullopt;
    const std::size_t entry = static_cast<std::size_t>(index - 1);
    if (Variable("MenuValues").value_or(0)) {
        if (entry < valueRows_.size()) return MenuPlace{true, entry};
        return std::nullopt;
    }
    if (!Variable("MenuSwitch").value_or(0)) return std::nullopt;
    // ModIndex counts the mods' switches alone, while switchRows_ begins with the groups. With two
    // groups, ModIndex 3 is entry 2 and row 4. An entry past the end gives no place.
    const std::size_t groups = static_cast<std::size_t>(
        std::count_if(switchRows_.begin(), switchRows_.end(), [](const SwitchRow& r) { return r.quickToggle; }));
    if (groups + entry < switchRows_.size()) return MenuPlace{false, groups + entry};
    return std::nullopt;
}

std::optional<int> Trial::Variable(std::string_view name, int index) const {
    if (!running()) return std::nullopt;
    return runner_.Variable(name, index);
}

// ---- What it does ------------------------------------------------------------

std::vector<ModSwitchState> Trial::switches() const {
    std::vector<ModSwitchState> states;
    // A group's switch counts the other way: at 0 its mods run (its toggle
    // shows "Enabled" on the screen), a quick toggle sets it to 1.
    for (const SwitchRow& r : switchRows_) {
        const bool set = Variable(r.variable).value_or(0) != 0;
        states.push_back({r.label, r.variable, r.quickToggle, r.quickToggle ? !set : set});
    }
    return states;
}

std::vector<ModValueState> Trial::values() const {
    std::vector<ModValueState> states;
    for (const ValueRow& r : valueRows_) states.push_back({r.label, r.variable, Variable(r.variable).value_or(0), r.min, r.max});
    return states;
}

std::vector<TrialFault> Trial::faults() const {
    std::vector<TrialFault> list;
    if (!running()) return list;
    for (const runner::Fault& f : runner_.faults()) {
        // A fault's line counts from 1 and lines_ from 0; a line outside the script leaves the
        // quoted text empty.
        const bool onALine = f.line >= 1 && f.line <= static_cast<int>(lines_.size());
        list.push_back({runner::DescribeFault(f), f.line, onALine ? std::string(Trimmed(lines_[f.line - 1])) : ""});
    }
    return list;
}

}  // namespace padwright
