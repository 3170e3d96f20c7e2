/*
 * Turns a trial's state into the words and the layout that its views show. The functions keep no
 * state and work from their arguments, so a view can call them in whatever order it draws. Most
 * only join texts; MovedInputs scans the recorded cycles, RunsTheSame compares two script texts,
 * and DrawnParts gives a fixed table of places with the family's own buttons added at its end.
 */
#include "document/trial_view.h"

#include <algorithm>

#include "document/preview.h"

namespace padwright {

std::string TrialTimeText(long ms) {
    // Whole divisions cut and do not round: 12345 ms gives 12 and 123 % 10 = 3, so "12.3 s", and
    // 1999 ms still reads "1.9 s".
    return std::to_string(ms / 1000) + "." + std::to_string(ms / 100 % 10) + " s";
}

std::string MenuStateText(const Trial& trial) {
    if (!trial.running()) return "The script does not run.";
    if (!trial.menuOpen()) return "OLED menu closed: open it with your Enter Menu buttons.";
    const std::optional<Trial::MenuPlace> place = trial.menuPlace();
    if (!place) return "OLED menu open.";
    // Rows count from 0, entries from 1: row 0 reads "entry 1".
    if (place->onValues) return "OLED menu open: values, entry " + std::to_string(place->row + 1);
    return "OLED menu open: switches, " + trial.switches()[place->row].label;
}

std::string SwitchStateText(const ModSwitchState& s) {
    if (s.quickToggle) return s.on ? "enabled" : "disabled";
    return s.on ? "on" : "off";
}

std::string ValueStateText(const ModValueState& v) {
    return std::to_string(v.value) + "  (" + std::to_string(v.min) + " to " + std::to_string(v.max) + ")";
}

std::string BoundButtonLine(const BoundButton& b) {
    return Describe(b) + (b.key.empty() ? "" : "   (key " + b.key + ")");
}

std::string KeyMapLineText(const KeyMapLine& line) { return line.keys + "  \u2192  " + line.what; }

std::string LampCaption(std::string_view inputName) {
    const std::size_t underscore = inputName.find('_');
    // Only the first underscore cuts: "PS4_R2" gives "R2", and a name without one stays whole.
    return std::string(underscore == std::string_view::npos ? inputName : inputName.substr(underscore + 1));
}

bool RunsTheSame(std::string_view running, std::string_view generated) {
    // An empty text on either side is never the same, not even as another empty one.
    return !running.empty() && !generated.empty() && ChangesSinceCopy(running, generated).hunks.empty();
}

std::vector<int> MovedInputs(const Trial& trial) {
    std::vector<int> moved;
    // The outer loop runs over the inputs, which keeps the result ascending and free of duplicates
    // however many cycles an input moved in.
    for (int id = 0; id < runner::kControllerInputs; ++id)
        if (std::any_of(trial.history().begin(), trial.history().end(),
                        [&](const CycleRecord& r) { return r.inputs[id] != 0 || r.outputs[id] != 0; }))
            moved.push_back(id);
    return moved;
}

std::vector<DrawnPart> DrawnParts(runner::Family family) {
    using K = DrawnKind;
    // Shoulders above, the arrows left, the face buttons right, the middle
    // buttons between, the sticks below.
    std::vector<DrawnPart> parts = {
        {K::Trigger, 7, -1, -1, 12, 8, 110, 16},   {K::Button, 6, -1, -1, 12, 28, 110, 16},
        {K::Trigger, 4, -1, -1, 238, 8, 110, 16},  {K::Button, 3, -1, -1, 238, 28, 110, 16},
        {K::Button, 13, -1, -1, 44, 56, 52, 18},   {K::Button, 15, -1, -1, 12, 78, 52, 18},
        {K::Button, 16, -1, -1, 76, 78, 52, 18},   {K::Button, 14, -1, -1, 44, 100, 52, 18},
        {K::Button, 17, -1, -1, 262, 56, 60, 18},  {K::Button, 20, -1, -1, 230, 78, 60, 18},
        {K::Button, 18, -1, -1, 294, 78, 60, 18},  {K::Button, 19, -1, -1, 262, 100, 60, 18},
        {K::Button, 1, -1, -1, 126, 56, 52, 18},   {K::Button, 2, -1, -1, 182, 56, 52, 18},
        {K::Button, 0, -1, -1, 154, 78, 52, 18},
        {K::Stick, 11, 12, 8, 74, 128, 72, 72},    {K::Stick, 9, 10, 5, 214, 128, 72, 72},
    };
    // Input 21 stands in both branches, as a paddle here and as the touch pad below, so its place
    // depends on the family.
    if (family == runner::Family::Xbox) {
        // The paddles under the sticks: PL1 PL2 on the left, PR1 PR2 on the right.
        parts.push_back({K::Button, 23, -1, -1, 12, 222, 52, 18});
        parts.push_back({K::Button, 24, -1, -1, 70, 222, 52, 18});
        parts.push_back({K::Button, 21, -1, -1, 238, 222, 52, 18});
        parts.push_back({K::Button, 22, -1, -1, 296, 222, 52, 18});
    } else {
        parts.push_back({K::Button, 21, -1, -1, 154, 100, 52, 18});  // the touch pad
    }
    return parts;
}

}  // namespace padwright
