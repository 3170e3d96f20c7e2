// Writes the settings files of the golden corpus into the folder given:
// the defaults, every switch on and off for each controller with and without
// keys, each page's mods alone, random states from a fixed seed, and each
// saver type.
// scripts/regenerate-golden.sh runs it, then generates each file's script.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "support/test_support.h"
#include "settings/model.h"
#include "settings/settings_file.h"

namespace {

using namespace padwright;

bool IsControllerSwitch(std::string_view name) {
    return name == "ledPS" || name == "ledXbox" || name == "ledKey" || name == "ledOledMenu";
}

void SetController(Settings& s, bool xbox, bool keys) {
    SetSwitch(s, "ledXbox", xbox);
    SetSwitch(s, "ledPS", !xbox);
    SetSwitch(s, "ledKey", keys);
}

// Every switch other than the controller's set to `on`, in table order.
void SetEverySwitch(Settings& s, bool on) {
    for (const SettingDescriptor& d : SettingDescriptors())
        if (d.kind == Kind::Switch && !IsControllerSwitch(d.name)) SetSwitch(s, d.name, on);
}

// Keyboard keys picked round the key list for every binding that offers them.
void PickKeys(Settings& s) {
    int n = 0;
    for (const BindingDescriptor& b : BindingDescriptors())
        if (b.family == Family::WithKeys && IsReadByGenerator(b))
            PickBinding(s, b.name, ControllerButtonCount(s) + (n++ % static_cast<int>(kKeyboardKeys.size())));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: golden_corpus_maker FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    int count = 0;
    auto write = [&](const std::string& name, const Settings& s) {
        char prefix[8];
        std::snprintf(prefix, sizeof prefix, "%02d-", count++);
        std::ofstream(folder / (prefix + name + ".json"), std::ios::binary) << WriteSettingsText(s);
    };

    write("defaults", Settings{});
    for (bool on : {true, false})
        for (bool xbox : {false, true})
            for (bool keys : {false, true}) {
                if (!on && xbox != keys) continue;  // all off: PlayStation alone, Xbox with keys
                Settings s;
                SetController(s, xbox, keys);
                SetEverySwitch(s, on);
                if (keys) PickKeys(s);
                write(std::string(on ? "all-on-" : "all-off-") + (xbox ? "xbox" : "ps") + (keys ? "-keys" : ""), s);
            }
    for (int page = 1; page < kPageCount; ++page) {
        Settings s;
        SetEverySwitch(s, false);
        for (const SettingDescriptor& d : SettingDescriptors())
            if (d.kind == Kind::Switch && static_cast<int>(d.page) == page) SetSwitch(s, d.name, true);
        write(std::string(PageName(static_cast<Page>(page))) + "-alone", s);
    }
    std::mt19937 rng(20261214);
    for (int n = 0; count < 60; ++n) write("random-" + std::to_string(n), padwright::testing::RandomState(rng));
    // Each saver the states above never reach: the defaults with the saver on
    // and that type chosen.
    const SettingDescriptor& saver = *FindSetting("cboSaverType");
    for (std::string_view type : saver.entries) {
        if (type == saver.defaultText) continue;
        Settings s;
        SetSwitch(s, "ledScreenSaver", true);
        SetChoice(s, saver.name, type);
        std::string name = "saver-";
        for (char c : type) name += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        write(name, s);
    }
    return 0;
}
