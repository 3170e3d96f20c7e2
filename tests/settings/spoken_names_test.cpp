// What a screen reader calls each control: unique on its page, the group
// before a label that other controls of the page share.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "layout/page_layout.h"

namespace padwright {
namespace {

TEST(SpokenNames, NoTwoControlsOfAPageShareOne) {
    int controls = 0;
    for (int p = 0; p < kPageCount; ++p) {
        const Page page = static_cast<Page>(p);
        std::map<std::string, std::string_view> seen;
        for (const LayoutBand& band : LayoutOf(page).bands)
            for (const LayoutColumn& column : band.columns)
                for (const PanelPlacement& placement : column.panels)
                    for (const auto& rows : PanelRows(page, placement))
                        for (const PanelRow& row : rows)
                            for (const PanelRowItem& item : row.items) {
                                const std::string_view name = item.setting ? item.setting->name : item.binding->name;
                                const auto [at, added] = seen.emplace(SpokenName(name), name);
                                EXPECT_TRUE(added) << PageCaption(page) << ": " << name << " and " << at->second
                                                   << " are both \"" << at->first << "\"";
                                ++controls;
                            }
    }
    EXPECT_EQ(controls, 345);
}

TEST(SpokenNames, SharedLabelsSayTheirPanelOrModSwitch) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        // The panel's heading, in words.
        {"OnByDefault10", "Drop Shot: On By Default"},
        {"sedtRapidHold", "Rapid Fire: Hold Time"},
        {"sedtDynamicAAHold", "Dynamic Abuse: HOLD TIME"},
        {"sedtPumpSMGHold", "Pump SMG: Hold Time"},
        {"BComboBox74", "Edit Mod Control: Edit Assist"},
        {"ledEditAssist", "Edit Assist/Fast Reset: Edit Assist"},
        {"sedtARPolarRY", "Vurn Polar Recoil: RY POWER"},
        // The mod switch above, where one panel holds several mods.
        {"sedtVurnMin", "Vurn Assist: POWER MIN"},
        // An increment says what it steps.
        {"sedtProgPowInc", "Progression Assist: POWER INCREMENT"},
        {"sedtVurnInc", "Vurn Assist: POWER INCREMENT"},
        {"sedtProgWaitInc", "WAIT INCREMENT"},
        {"sedtVelkoRX", "Velko Sticky Assist: RX"},
        {"sedtLegacyWait", "Legacy Assist: WAIT"},
        {"sedtAltDynamicPRX", "Dynamic Polar: RADIUS RX"},
        {"cyAdvLed9", "Bunny Hop 90: On By Default"},
        // Two mod switches sharing the rows below them.
        {"sedtAltPolarAngleInc", "Polar Progression + Dynamic Polar Progression: ANGLE INCREMENT"},
        // A label of its own on its page stays as it is.
        {"sedtTimeout", "Screen Saver Length"},
        {"sedtProgRelease", "PROGRESSION RELEASE"},
        {"ledKey", "Keyboard"},
        {"noSuchControl", "noSuchControl"},
    };
    for (const auto& [control, spoken] : cases) EXPECT_EQ(SpokenName(control), spoken) << control;
}

TEST(SpokenNames, APictureSwitchIsDescribedByItsPicturesHint) {
    EXPECT_EQ(SpokenDescription("ledKey"),
              "Select This Also If Keyboard Constants Are Required For Activators + Triggers");
    EXPECT_EQ(SpokenDescription("ledPS"), "Select Your Controller Type Playstation Or Xbox");
    EXPECT_EQ(SpokenDescription("sedtTimeout"), "");
}

}  // namespace
}  // namespace padwright
