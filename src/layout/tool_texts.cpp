/*
 * Builds the short texts that depend on a value, such as counts, units, key hints and the unsaved
 * mark. The functions keep no state and work from their arguments and the header's constant
 * tables, so call order does not matter. Joined texts are new strings, while the two table lookups
 * return a view or reference into those tables.
 */
#include "layout/tool_texts.h"

namespace padwright {

std::string_view KeysOf(std::string_view action) {
    // The first matching row wins, so "redo" gives Ctrl+Y; reordering the rows changes the
    // tooltips.
    for (const KeyAction& k : kKeyActions)
        if (k.action == action) return k.keys;
    return {};
}

std::string WithKeys(std::string_view text, std::string_view action) {
    const std::string_view keys = KeysOf(action);
    return keys.empty() ? std::string(text) : std::string(text) + " (" + std::string(keys) + ")";
}

std::string VersionsHeading(std::size_t count) {
    if (count == 0) return std::string(kNoVersionsYet);
    return std::to_string(count) + " versions, kept at each Generate and Save and before Open, Paste, Reset, Restore "
                                   "and Take. Choose one to see what changed from the version before, or two to "
                                   "compare them.";
}

std::string SameLinesLeftOut(int count) {
    return "\u22ef " + std::to_string(count) + (count == 1 ? " line" : " lines") + " the same \u22ef";
}

std::string MoreChanges(std::size_t more) { return "(+" + std::to_string(more) + " more)"; }

std::string UnitSuffix(std::string_view unit) { return unit.empty() ? std::string() : " " + std::string(unit); }

std::string NumberText(int value, std::string_view unit) { return std::to_string(value) + UnitSuffix(unit); }

std::string ShownProfileName(std::string_view name, bool unsaved) {
    return unsaved ? "\u25cf " + std::string(name) : std::string(name);
}

std::string ProfileTooltip(std::string_view path, bool unsaved) {
    // An empty path wins over `unsaved`.
    if (path.empty()) return {};
    return std::string(path) + (unsaved ? "\nUnsaved changes" : "");
}

std::string FindCountText(int index, int total) {
    if (total <= 0) return "no matches";
    // Index 2 of 12 gives "3 of 12"; an index out of range, such as -1, falls through to the plain
    // count.
    if (index >= 0 && index < total) return std::to_string(index + 1) + " of " + std::to_string(total);
    return total == 1 ? "1 match" : std::to_string(total) + " matches";
}

const LogoLook& LookOf(Logo logo) {
    const auto at = static_cast<std::size_t>(logo);
    // Relies on the rows standing in enum order; a value past the end gets the first row.
    return at < kLogoLooks.size() ? kLogoLooks[at] : kLogoLooks.front();
}

}  // namespace padwright
