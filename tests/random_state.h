// Random states built through the model's own operations, as a player would
// click them, from a seeded generator.
#pragma once

#include <random>
#include <string>

#include "settings/model.h"
#include "settings/settings.h"

namespace padwright::testing {

inline Settings RandomState(std::mt19937& rng) {
    Settings s;
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    const auto settings = SettingDescriptors();
    const auto bindings = BindingDescriptors();
    const int actions = 40 + static_cast<int>(pick(200));
    for (int i = 0; i < actions; ++i) {
        switch (pick(4)) {
            case 0:
            case 1: {  // a switch click, the most common action
                const SettingDescriptor& d = settings[pick(settings.size())];
                if (d.kind == Kind::Switch) ClickSwitch(s, d.name);
                break;
            }
            case 2: {
                const SettingDescriptor& d = settings[pick(settings.size())];
                if (d.kind == Kind::Number)
                    for (int steps = static_cast<int>(pick(40)); steps > 0; --steps) StepNumber(s, d.name, pick(2) ? 1 : -1);
                if (d.kind == Kind::Choice) SetChoice(s, d.name, kSaverTypes[pick(kSaverTypes.size())]);
                if (d.kind == Kind::Text) {
                    std::string text;
                    for (std::size_t n = pick(18); n > 0; --n) text += static_cast<char>(' ' + pick(95));
                    SetText(s, d.name, text);  // refused texts leave the field as it was
                }
                break;
            }
            default: {
                const BindingDescriptor& b = bindings[pick(bindings.size())];
                PickBinding(s, b.name, static_cast<int>(pick(EntryCount(s, b.family))));
            }
        }
    }
    // A binding that lost its paddle is picked again, as a player would.
    for (const BindingDescriptor& b : bindings)
        if ((s.*b.member).index == kNoSelection) PickBinding(s, b.name, static_cast<int>(pick(EntryCount(s, b.family))));
    return s;
}

}  // namespace padwright::testing
