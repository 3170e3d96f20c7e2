// How the main block reads the player's buttons: the test of one binding, the
// test of a hold + press pair, and the guard a quick-toggle group's switch
// puts around its mods (the groups themselves are in settings/mod_groups.h).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "generator/conditions.h"
#include "generator/script.h"
#include "settings/mod_groups.h"
#include "settings/settings.h"

namespace padwright {

// "get_keyboard" for a keyboard binding, else "get_ival" (a held button).
std::string_view HoldFunction(const Settings& s, const Binding& b);
// "key_press" for a keyboard binding, else "event_press" (a new press).
std::string_view PressFunction(const Settings& s, const Binding& b);

// The line that opens on a hold + press pair, by the bindings' script
// names: the `lead` parts, "get_ival(FooHold) && event_press(FooPress)) {".
template <class... Lead>
void AddHoldPressTest(const Settings& s, Binding Settings::*hold, Binding Settings::*press, Script& out,
                      const Lead&... lead) {
    out.add(lead..., HoldFunction(s, s.*hold), "(", DescribeBinding(hold).scriptName, ") && ",
            PressFunction(s, s.*press), "(", DescribeBinding(press).scriptName, ")) {");
}

// The guard of a quick-toggle group's mods, written when the group's toggle
// is included: "if (!<its run-time switch>) {" at `indent`, then the `after`
// lines; the closing lines when the scope ends.
template <std::size_t N>
Guard GroupGuard(Script& out, const Settings& s, ModGroup group, std::string_view indent,
                 std::initializer_list<std::string_view> after, const std::string_view (&closing)[N]) {
    const bool on = QuickToggleIncluded(s, group);
    if (on) out.add(indent, "if (!", QuickToggleGroupOf(group).runtimeSwitch, ") {");
    return Guard(out, on, after, closing);
}

}  // namespace padwright
