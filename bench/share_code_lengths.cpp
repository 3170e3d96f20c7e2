// The lengths of share codes against their goals: each line says the figure,
// the goal and whether it is met. Seeded, so two runs print the same.
#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "import/share_code.h"
#include "settings/model.h"
#include "settings/settings_file.h"

namespace padwright {
namespace {

std::size_t Length(const Settings& s) { return ShareCode(s).size(); }

// One change a player makes to a random key: a switch clicked, a number
// set on its steps, a name line typed, a saver type or a button picked.
void RandomChange(Settings& s, std::mt19937& rng, bool texts) {
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    const auto keys = KeysInApplyOrder();
    for (;;) {
        const std::string_view key = keys[pick(keys.size())];
        if (key == "ledPS" || key == "ledOledMenu") continue;
        if (const BindingDescriptor* b = FindBinding(key)) {
            PickBinding(s, key, static_cast<int>(pick(EntryCount(s, b->family))));
            return;
        }
        const SettingDescriptor& d = *FindSetting(key);
        switch (d.kind) {
            case Kind::Switch: ClickSwitch(s, key); return;
            case Kind::Number: SetNumber(s, key, d.min + d.step * static_cast<int>(pick((d.max - d.min) / d.step + 1))); return;
            case Kind::Choice: SetChoice(s, key, kSaverTypes[pick(kSaverTypes.size())]); return;
            case Kind::Text: {
                if (!texts) continue;
                std::string text;
                for (std::size_t n = 1 + pick(kNameLineMax); n > 0; --n) {
                    char c = static_cast<char>(' ' + pick(95));
                    text += c == '"' ? '\'' : c;
                }
                SetText(s, key, text);
                return;
            }
        }
    }
}

// Every setting and binding changed: Xbox with keys, every switch flipped,
// every number at the far end of its range, both name lines full.
Settings LargestState() {
    Settings s;
    ClickSwitch(s, "ledXbox");
    ClickSwitch(s, "ledKey");
    for (const SettingDescriptor& d : SettingDescriptors()) {
        if (d.kind == Kind::Switch && d.name != "ledPS" && d.name != "ledXbox" && d.name != "ledKey")
            SetSwitch(s, d.name, !d.defaultSwitch);
        if (d.kind == Kind::Number) SetNumber(s, d.name, d.defaultNumber == d.max ? d.min : d.max);
        if (d.kind == Kind::Text) SetText(s, d.name, "~~~~~~~~~~~~~~~~~");
        if (d.kind == Kind::Choice) SetChoice(s, d.name, kSaverTypes[0]);
    }
    for (const BindingDescriptor& b : BindingDescriptors())
        if (IsReadByGenerator(b)) PickBinding(s, b.name, EntryCount(s, b.family) - 1);
    return s;
}

std::size_t Median(std::vector<std::size_t> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::size_t longest = 0;

void Goal(const char* what, std::size_t figure, std::size_t goal, const std::string& more = "") {
    longest = std::max(longest, figure);
    std::printf("%-52s %5zu  goal %5zu  %s%s\n", what, figure, goal, figure <= goal ? "met" : "MISSED", more.c_str());
}

int Run() {
    std::mt19937 rng(43);
    Goal("defaults", Length(Settings{}), 12);

    // Every one change: each switch clicked, each number at both ends and a
    // step either side of its default, each saver type, each entry of each
    // binding, on the defaults.
    std::size_t oneChange = 0;
    for (const SettingDescriptor& d : SettingDescriptors()) {
        if (d.kind == Kind::Switch) {
            Settings s;
            ClickSwitch(s, d.name);
            oneChange = std::max(oneChange, Length(s));
        }
        if (d.kind == Kind::Number)
            for (int value : {d.min, d.max, d.defaultNumber - d.step, d.defaultNumber + d.step}) {
                Settings s;
                if (SetNumber(s, d.name, value)) oneChange = std::max(oneChange, Length(s));
            }
        if (d.kind == Kind::Choice)
            for (std::string_view entry : kSaverTypes) {
                Settings s;
                SetChoice(s, d.name, entry);
                oneChange = std::max(oneChange, Length(s));
            }
    }
    for (const BindingDescriptor& b : BindingDescriptors()) {
        if (!IsReadByGenerator(b)) continue;
        for (int i = 0; i < EntryCount(Settings{}, b.family); ++i) {
            Settings s;
            PickBinding(s, b.name, i);
            oneChange = std::max(oneChange, Length(s));
        }
    }
    Goal("any one change (the longest)", oneChange, 12);
    Settings name;
    SetText(name, "edtLine1", "Mine");
    Goal("a name line of 4 characters", Length(name), 12);
    SetText(name, "edtLine1", "Seventeen Letters");
    std::printf("%-52s %5zu  (no goal: 17 letters take 17 x 6 bits)\n", "a name line of 17 letters", Length(name));

    Settings xbox;
    ClickSwitch(xbox, "ledXbox");
    Goal("Xbox", Length(xbox), 12);
    std::vector<std::size_t> xboxFive;
    for (int n = 0; n < 2000; ++n) {
        Settings s = xbox;
        for (int i = 0; i < 5; ++i) RandomChange(s, rng, false);
        xboxFive.push_back(Length(s));
    }
    Goal("Xbox with five more changes (the longest of 2,000)", *std::max_element(xboxFive.begin(), xboxFive.end()), 40,
         "  (median " + std::to_string(Median(xboxFive)) + ")");

    std::vector<std::size_t> twenty;
    for (int n = 0; n < 2000; ++n) {
        Settings s;
        for (int i = 0; i < 20; ++i) RandomChange(s, rng, true);
        twenty.push_back(Length(s));
    }
    Goal("random states with 20 changes (median of 2,000)", Median(twenty), 60,
         "  (longest " + std::to_string(*std::max_element(twenty.begin(), twenty.end())) + ")");

    Goal("the largest state", Length(LargestState()), 700);

    // States far from the defaults: hundreds of random changes.
    for (int n = 0; n < 500; ++n) {
        Settings s;
        for (int i = 0; i < 400; ++i) RandomChange(s, rng, true);
        longest = std::max(longest, Length(s));
    }
    Goal("always (the longest code of every state above)", longest, 1999);
    return 0;
}

}  // namespace
}  // namespace padwright

int main() { return padwright::Run(); }
