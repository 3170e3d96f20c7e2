// Finding a setting or binding by what the player remembers of it: words of
// its label, hint, panel heading or control name, in any case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.h"

namespace padwright {

struct FoundControl {
    std::string_view name;  // the control's name
    std::string label;      // its label, or what names an unlabelled switch
    std::string_view panel;
    Page page;
};

// Every shown control holding each word of `query` in one of those texts,
// those whose label holds them first, then in page order. Nothing for a
// blank query.
std::vector<FoundControl> FindControls(std::string_view query);

// "label - panel - page" as the result list shows it.
std::string DescribeFound(const FoundControl& found);

}  // namespace padwright
