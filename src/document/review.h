// Another setup (a share code, a link, a profile, a script) beside the work:
// what it changes, page by page in the player's words, and taking all of it
// or only chosen pages the way a player would set them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.h"
#include "settings/settings_file.h"

namespace padwright {

// One page's differences: "1.Polar Aim Assist on", "ADS RADIUS 15 → 20".
struct PageReview {
    Page page;
    std::string caption;  // as the navigation row shows it: "AIM ASSIST"
    std::vector<std::string> changes;
};

// What taking `theirs` whole would change in `mine`, pages in their order
// and the controls of a page in theirs. Bindings count against what the
// controller gives them, so a change of controller is one line, not one a
// binding. Empty when nothing differs.
std::vector<PageReview> ReviewChanges(const Settings& mine, const Settings& theirs);

// One line a page: "AIM ASSIST: 1.Polar Aim Assist on; ADS RADIUS 15 → 20".
std::string ReviewLine(const PageReview& page);

// A page as the player names it: its caption in any case ("BUTTONS",
// "aim assist"); nothing when no page has that name.
std::optional<Page> PageNamed(std::string_view caption);

// What taking pages did: the keys set and the bindings left as they were
// because the work's lists have no such button (a paddle on a PlayStation, a
// key while keys are off), in the player's words.
struct Taken {
    Steps steps;
    std::vector<std::string> notTaken;
};

// Takes the chosen pages of `theirs` into `s` (every page when `pages` is
// empty): each control that differs is set as a player sets it, so the rules
// of linked settings run (a quick toggle's mirror follows, a controller
// refills the bindings). A binding keeps its button by place when the
// controllers differ.
Taken TakePages(Settings& s, const Settings& theirs, std::span<const Page> pages);

}  // namespace padwright
