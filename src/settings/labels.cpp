/*
 * Builds a table from setting and binding names to display text on the first lookup and answers
 * from it afterwards. Settings go in first, picture switches overwrite theirs, and bindings
 * follow. The keys are views, so the descriptors' names must outlive the table.
 */
#include "settings/labels.h"

#include <unordered_map>

namespace padwright {
namespace {

// The controller switches stand beside pictures, with no text of their own
// (the keyboard's hint says what it is for).
constexpr std::pair<std::string_view, std::string_view> kPictureSwitches[] = {
    {"ledPS", "PlayStation controller"},
    {"ledXbox", "Xbox controller"},
    {"ledKey", "Keyboard"},
    {"ledOledMenu", "OLED menu"},
};

std::string WithoutColon(std::string_view label) {
    while (!label.empty() && (label.back() == ':' || label.back() == ' ')) label.remove_suffix(1);
    return std::string(label);
}

std::unordered_map<std::string_view, std::string> BuildLabels() {
    std::unordered_map<std::string_view, std::string> labels;
    std::string_view lastLabel, lastPanel;
    for (const SettingDescriptor& d : SettingDescriptors()) {
        // A new panel forgets the last label, so an unlabelled switch at its top is not named
        // after another panel's row.
        if (d.panel != lastPanel) lastLabel = {};
        lastPanel = d.panel;
        std::string label = WithoutColon(d.label);
        // A small switch without a label belongs to the row before it.
        if (label.empty()) {
            // A row "Ping:" and a hint "Repeat" give "Ping, Repeat"; with no row before it, the
            // hint stands alone.
            if (!lastLabel.empty()) label = WithoutColon(lastLabel) + ", ";
            label += WithoutColon(d.hint.empty() ? d.name : d.hint);
        } else {
            lastLabel = d.label;
        }
        labels.emplace(d.name, std::move(label));
    }
    // Assigned because emplace would keep a label the loop above already stored.
    for (const auto& [name, label] : kPictureSwitches) labels[name] = label;
    for (const BindingDescriptor& b : BindingDescriptors()) {
        std::string label = WithoutColon(b.label);
        if (b.position == Position::Hold) label += " (Hold)";
        if (b.position == Position::Press) label += " (Press)";
        labels.emplace(b.name, std::move(label));
    }
    return labels;
}

}  // namespace

std::string ControlLabel(std::string_view name) {
    static const std::unordered_map<std::string_view, std::string> kLabels = BuildLabels();
    const auto it = kLabels.find(name);
    return it == kLabels.end() ? std::string(name) : it->second;
}

}  // namespace padwright
