#include "settings/settings_file.h"

#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "settings/model.h"

namespace padwright {
namespace {

using Json = nlohmann::ordered_json;

std::string TypeName(const Json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "true/false";
    if (v.is_number_integer()) return "an integer";
    if (v.is_number()) return "a number with a fraction";
    if (v.is_string()) return "a string";
    if (v.is_array()) return "an array";
    return "an object";
}

void Problem(Problems& problems, std::string_view key, std::string_view message) {
    problems.push_back(std::string(key) + ": " + std::string(message));
}

void WrongType(Problems& problems, std::string_view key, std::string_view wanted, const Json& v) {
    Problem(problems, key, "wants " + std::string(wanted) + ", got " + TypeName(v));
}

bool IsControllerKey(std::string_view name) { return name == "ledPS" || name == "ledXbox"; }

// `ledPS` and `ledXbox`: exactly one is on. A true value is a click on that
// switch; a false value is accepted only when the other one ends on.
void ApplyControllerPair(Settings& s, const Json* ps, const Json* xbox, Problems& problems) {
    std::optional<bool> wantPs, wantXbox;
    if (ps) {
        if (ps->is_boolean()) wantPs = ps->get<bool>();
        else WrongType(problems, "ledPS", "true/false", *ps);
    }
    if (xbox) {
        if (xbox->is_boolean()) wantXbox = xbox->get<bool>();
        else WrongType(problems, "ledXbox", "true/false", *xbox);
    }
    if (!wantPs && !wantXbox) return;
    const bool finalPs = wantPs ? *wantPs : (wantXbox ? !*wantXbox && s.ledPS : s.ledPS);
    const bool finalXbox = wantXbox ? *wantXbox : (*wantPs ? false : s.ledXbox);
    if (finalPs == finalXbox) {
        Problem(problems, wantPs && wantXbox ? "ledPS, ledXbox" : (wantPs ? "ledPS" : "ledXbox"),
                std::string("exactly one of ledPS and ledXbox must be true, here both are ") +
                    (finalPs ? "true" : "false"));
        return;
    }
    ClickSwitch(s, finalPs ? "ledPS" : "ledXbox");
}

void ApplyKey(Settings& s, std::string_view key, const Json& v, Problems& problems) {
    if (const SettingDescriptor* d = FindSetting(key)) {
        ActionResult r;
        switch (d->kind) {
            case Kind::Switch:
                if (!v.is_boolean()) return WrongType(problems, key, "true/false", v);
                r = SetSwitch(s, key, v.get<bool>());
                break;
            case Kind::Number: {
                if (!v.is_number_integer()) return WrongType(problems, key, "an integer", v);
                const long long n = v.is_number_unsigned() && v.get<unsigned long long>() > 1ull << 40
                                        ? 1ll << 40
                                        : v.get<long long>();
                if (n < d->min || n > d->max) {
                    return Problem(problems, key,
                                   "is " + v.dump() + ", outside its range " + std::to_string(d->min) +
                                       " to " + std::to_string(d->max));
                }
                r = SetNumber(s, key, static_cast<int>(n));
                break;
            }
            case Kind::Text:
                if (!v.is_string()) return WrongType(problems, key, "a string", v);
                r = SetText(s, key, v.get<std::string>());
                break;
            case Kind::Choice:
                if (!v.is_string()) return WrongType(problems, key, "a string", v);
                r = SetChoice(s, key, v.get<std::string>());
                break;
        }
        if (!r) Problem(problems, key, r.error);
        return;
    }
    if (const BindingDescriptor* b = FindBinding(key)) {
        if (v.is_null()) {
            (s.*b->member).index = kNoSelection;
            if (!b->partner.empty()) (s.*FindBinding(b->partner)->member).index = kNoSelection;
            return;
        }
        if (!v.is_string()) return WrongType(problems, key, "a button name or null", v);
        if (ActionResult r = PickBindingEntry(s, key, v.get<std::string>()); !r)
            Problem(problems, key, r.error);
        return;
    }
    Problem(problems, key, "unknown name");
}

}  // namespace

Problems ApplySettingsText(Settings& s, std::string_view text) {
    Problems problems;
    Json doc;
    try {
        doc = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        // The library's message names the line and column, or the number
        // that does not fit.
        std::string what = e.what();
        if (auto at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
        problems.push_back("malformed JSON: " + what);
        return problems;
    }
    if (!doc.is_object()) {
        problems.push_back("the settings file must hold a JSON object, not " + TypeName(doc));
        return problems;
    }
    const Json* ps = doc.contains("ledPS") ? &doc["ledPS"] : nullptr;
    const Json* xbox = doc.contains("ledXbox") ? &doc["ledXbox"] : nullptr;
    ApplyControllerPair(s, ps, xbox, problems);
    if (doc.contains("ledKey")) ApplyKey(s, "ledKey", doc["ledKey"], problems);
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (IsControllerKey(it.key()) || it.key() == "ledKey") continue;
        ApplyKey(s, it.key(), it.value(), problems);
    }
    return problems;
}

Problems ApplySettingsFile(Settings& s, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {path + ": cannot read the settings file"};
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return {path + ": cannot read the settings file"};
    Problems problems = ApplySettingsText(s, text.str());
    for (std::string& p : problems) p = path + ": " + p;
    return problems;
}

Problems ApplySetOption(Settings& s, std::string_view option) {
    const auto eq = option.find('=');
    if (eq == std::string_view::npos || eq == 0)
        return {"--set " + std::string(option) + ": wants NAME=VALUE"};
    const std::string_view name = option.substr(0, eq);
    const std::string_view raw = option.substr(eq + 1);
    Json value = Json::parse(raw.begin(), raw.end(), nullptr, false);
    const SettingDescriptor* d = FindSetting(name);
    const bool textual = (d && (d->kind == Kind::Text || d->kind == Kind::Choice)) || FindBinding(name);
    if (textual && !value.is_string() && !(value.is_null() && FindBinding(name) && raw == "null"))
        value = std::string(raw);
    if (value.is_discarded()) {
        Problems problems;
        Problem(problems, name, "\"" + std::string(raw) + "\" is not a JSON value");
        return problems;
    }
    Problems problems;
    if (IsControllerKey(name)) {
        ApplyControllerPair(s, name == "ledPS" ? &value : nullptr, name == "ledXbox" ? &value : nullptr,
                            problems);
    } else {
        ApplyKey(s, name, value, problems);
    }
    return problems;
}

std::string WriteSettingsText(const Settings& s) {
    Json doc;
    auto put = [&](const SettingDescriptor& d) {
        switch (d.kind) {
            case Kind::Switch: doc[std::string(d.name)] = s.*std::get<bool Settings::*>(d.member); break;
            case Kind::Number: doc[std::string(d.name)] = (s.*std::get<Number Settings::*>(d.member)).value; break;
            case Kind::Text:
            case Kind::Choice: doc[std::string(d.name)] = s.*std::get<std::string Settings::*>(d.member); break;
        }
    };
    // The controller first, then the switches that drive others, so that the
    // settings after them keep their own values when read back.
    for (std::string_view first : {"ledPS", "ledXbox", "ledKey"}) put(*FindSetting(first));
    for (const SettingDescriptor& d : SettingDescriptors())
        if (IsDrivingSwitch(d.name)) put(d);
    for (const SettingDescriptor& d : SettingDescriptors())
        if (!doc.contains(std::string(d.name))) put(d);
    for (const BindingDescriptor& b : BindingDescriptors()) {
        if (!IsReadByGenerator(b)) continue;
        const std::string_view text = BindingText(s, s.*b.member);
        if (text.empty()) doc[std::string(b.name)] = nullptr;
        else doc[std::string(b.name)] = std::string(text);
    }
    return doc.dump(2) + "\n";
}

}  // namespace padwright
