// The names a screen reader gives the controls of the pages.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "layout/page_layout.h"
#include "settings/labels.h"

namespace padwright {
namespace {

// No two controls a page shows share a name.
TEST(SpokenNames, UniqueOnEveryPage) {
    std::map<std::pair<Page, std::string>, std::string_view> seen;
    const auto add = [&](Page page, std::string_view control) {
        const auto [at, added] = seen.emplace(std::pair{page, SpokenName(control)}, control);
        EXPECT_TRUE(added) << control << " and " << at->second << " are both \"" << at->first.second << "\" on "
                           << PageCaption(page);
    };
    for (const SettingDescriptor& d : SettingDescriptors())
        if (d.panel != kHiddenPanel) add(d.page, d.name);
    for (const BindingDescriptor& b : BindingDescriptors()) add(b.page, b.name);
    EXPECT_GT(seen.size(), 300u);
}

TEST(SpokenNames, SharedLabelsTakeTheirGroup) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        // A label alone on its page stays as it is.
        {"sedtBrightness", "LED Brightness"},
        {"BComboBox1", "Fire"},
        {"ledKey", "Keyboard"},
        // Shared across panels: the panel's words.
        {"OnByDefault10", "Drop Shot: On By Default"},
        {"sedtRapidHold", "Rapid Fire: Hold Time"},
        {"sedtVurnAAHold", "Vurn Abuse: Hold Time"},
        {"ledPumpSMGDefault", "Pump SMG: On By Default"},
        // Shared inside one panel: the mod switch above it.
        {"sedtFalloffRX", "Fall Off Assist: RX"},
        {"sedtLegacyWait", "Legacy Assist: Wait"},
        {"cyAdvLed7", "Ramp Floor Wall: On By Default"},
        {"sedtAltElippseRX", "Ellipse Polar: Radius RX"},
        // Twice under one switch: with the word of the row above.
        {"sedtProgWaitInc", "Progression Assist: Wait Increment"},
    };
    for (const auto& [control, spoken] : cases) EXPECT_EQ(SpokenName(control), spoken) << control;
}

}  // namespace
}  // namespace padwright
