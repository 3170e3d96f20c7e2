/*
 * Turns settings into JSON text and JSON text back into settings, with faults told in a player's
 * words. Reading runs from the file's bytes through a parse that also notes key order and repeats,
 * then a version check, then the keys one by one; faults of single keys are collected, so the good
 * keys still take effect. Since the controller and ledKey decide which entries a binding offers,
 * they are applied before the rest, and writing puts them first too. StepToward uses the same code
 * to move one record toward another, key by key.
 */
#include "settings/settings_file.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "platform/file_read.h"
#include "platform/safe_write.h"
#include "settings/model.h"
#include "settings/share_numbers.h"
#include "text/message_text.h"

namespace padwright {
namespace {

// Read into a plain object (lookups in log time) with the key order taken
// from the parser; written in order.
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

constexpr std::string_view kVersionKey = "padwright";

std::string TypeName(const Json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "true/false";
    if (v.is_number_integer()) return "an integer";
    if (v.is_number()) return "a number with a fraction";
    if (v.is_string()) return "a string";
    if (v.is_array()) return "an array";
    return "an object";
}

void Report(Problems& problems, std::string_view key, std::string_view message) {
    problems.push_back({Problem::About::Name, Printable(key), std::string(message)});
}

void WrongType(Problems& problems, std::string_view key, std::string_view wanted, const Json& v) {
    Report(problems, key, "wants " + std::string(wanted) + ", got " + TypeName(v));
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
    // What the two switches would end as. With Xbox on, ledPS true alone gives true and false, a
    // change to PS; ledXbox false alone gives false and false, since nothing asked for PS, and is
    // refused. With PS on, ledXbox false alone gives true and false and passes.
    const bool finalPs = wantPs ? *wantPs : (wantXbox ? !*wantXbox && s.ledPS : s.ledPS);
    // When wantXbox is empty, wantPs is set, or the function would have returned above, so it can
    // be read here.
    const bool finalXbox = wantXbox ? *wantXbox : (*wantPs ? false : s.ledXbox);
    if (finalPs == finalXbox) {
        Report(problems, wantPs && wantXbox ? "ledPS, ledXbox" : (wantPs ? "ledPS" : "ledXbox"),
                std::string("exactly one of ledPS and ledXbox must be true, here both are ") +
                    (finalPs ? "true" : "false"));
        return;
    }
    ClickSwitch(s, finalPs ? "ledPS" : "ledXbox");
}

void ApplyKey(Settings& s, std::string_view key, const Json& v, Problems& problems) {
    // Settings are looked up first, then bindings. Each branch tests the JSON type before asking
    // the library for the value, because reading a value as a type it does not hold throws.
    if (const SettingDescriptor* d = FindSetting(key)) {
        ActionResult r;
        switch (d->kind) {
            case Kind::Switch:
                if (!v.is_boolean()) return WrongType(problems, key, "true/false", v);
                r = SetSwitch(s, key, v.get<bool>());
                break;
            case Kind::Number: {
                if (!v.is_number_integer()) return WrongType(problems, key, "an integer", v);
                // The largest unsigned value, 18446744073709551615, would turn into -1 as a signed
                // number and might pass the range test. Anything above 2 to the 40th is held at
                // that value, which lies beyond what an int limit can reach and so is refused.
                const long long n = v.is_number_unsigned() && v.get<unsigned long long>() > 1ull << 40
                                        ? 1ll << 40
                                        : v.get<long long>();
                if (n < d->min || n > d->max) return Report(problems, key, OutOfRange(Printable(v.dump()), n, *d));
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
        if (!r) Report(problems, key, r.error);
        return;
    }
    if (const BindingDescriptor* b = FindBinding(key)) {
        // A null clears the repeater along with the binding, so the repeater does not keep a
        // button after its binding has lost one.
        if (v.is_null()) {
            (s.*b->member).index = kNoSelection;
            if (b->partner) (s.*b->partner).index = kNoSelection;
            return;
        }
        if (!v.is_string()) return WrongType(problems, key, "a button name or null", v);
        if (ActionResult r = PickBindingEntry(s, key, v.get<std::string>()); !r)
            Report(problems, key, r.error);
        return;
    }
    Report(problems, key, "unknown name");
}

// Where the parser stopped, as the player counts: line and column (in
// characters, from 1) of the byte at `offset`, 0-based.
std::string WhereInText(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const std::size_t lastBreak = before.rfind('\n');
    const std::size_t from = lastBreak == std::string_view::npos ? 0 : lastBreak + 1;
    const auto line = 1 + std::count(before.begin(), before.end(), '\n');
    std::size_t column = 1;
    for (std::size_t at = from; at < before.size(); ++column) {
        const std::optional<Utf8Char> c = DecodeUtf8(before.substr(at));
        at += c ? c->length : 1;
    }
    return "at line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The parser's name of what it found or wanted, in a player's words.
std::string TokenInWords(std::string_view token, bool wanted) {
    // Found and wanted tokens need their own words: a '}' that was found is a brace, while a
    // wanted '}' means that a value has ended and a comma would have done as well.
    static const std::pair<std::string_view, std::string_view> kFound[] = {
        {"'}'", "a closing brace }"},  {"']'", "a closing bracket ]"},   {"'{'", "an opening brace {"},
        {"'['", "an opening bracket ["}, {"','", "a comma"},             {"':'", "a colon"},
        {"number literal", "a number"}, {"string literal", "a text in double quotes"},
        {"true literal", "true"},       {"false literal", "false"},      {"null literal", "null"},
    };
    static const std::pair<std::string_view, std::string_view> kWanted[] = {
        {"string literal", "a setting's name in double quotes"},
        {"':'", "a colon after the setting's name"},
        {"'}'", "a comma or the closing brace }"},
        {"']'", "a comma or the closing bracket ]"},
        {"'[', '{', or a literal", "a value (true, false, null, a number or a text in double quotes)"},
        {"end of input", "the end of the file"},
    };
    for (const auto& [parser, words] : kFound)
        if (!wanted && token == parser) return std::string(words);
    for (const auto& [parser, words] : kWanted)
        if (wanted && token == parser) return std::string(words);
    return wanted ? "something else" : "something unexpected";
}

// A broken file in a player's words: where it is broken and how, without the
// parser's own terms.
std::string ParseErrorText(std::string_view text, const Json::parse_error& e) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return "the settings file is empty";
    const std::string what = e.what();
    // "... syntax error while parsing value - unexpected ','; expected '}'"
    const std::size_t dash = what.find(" - ");
    // The library's message is taken apart by its wording, so the markers searched for here have
    // to match the library's text. A message without the dash leaves the detail empty and ends in
    // the last branch. 11 is the length of "; expected ", as it is of "unexpected " further down.
    std::string_view detail = dash == std::string::npos ? std::string_view() : std::string_view(what).substr(dash + 3);
    std::string_view wanted;
    if (const std::size_t expected = detail.find("; expected "); expected != std::string_view::npos) {
        wanted = detail.substr(expected + 11);
        detail = detail.substr(0, expected);
    }
    if (const std::size_t lastRead = detail.find("; last read"); lastRead != std::string_view::npos)
        detail = detail.substr(0, lastRead);
    // The parser stops on the last byte of what it read.
    const std::size_t offset = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
    const auto inWord = [&](std::size_t at) {
        return std::string_view(" \t\r\n{}[],:\"").find(text[at]) == std::string_view::npos;
    };
    // Where a word it stopped in or after begins.
    const auto wordStart = [&](std::size_t at) {
        while (at > 0 && inWord(at - 1)) --at;
        return at;
    };
    std::string how;
    std::size_t where = offset;
    if (detail == "unexpected end of input") {
        how = wanted.empty() ? "the file ends too soon; it looks cut short"
                             : "the file ends where " + TokenInWords(wanted, true) + " should be; it looks cut short";
    } else if (detail.starts_with("unexpected ")) {
        const std::string_view found = detail.substr(11);
        // A string ends on its closing quote, so the search goes back to an earlier one: in {"a"
        // "b"} the parser stops at offset 7, and the quote at 5 is named. When there is none,
        // rfind gives the largest value and min keeps the offset.
        if (found == "string literal" && offset > 0) where = std::min(offset, text.rfind('"', offset - 1));
        else if (found.ends_with(" literal") && offset < text.size() && inWord(offset)) where = wordStart(offset);
        how = TokenInWords(found, false) + " stands where " +
              (wanted.empty() ? std::string("it cannot") : TokenInWords(wanted, true) + " should be");
        if (wanted == "'}'") how += "; a comma may be missing";
        if (wanted == "end of input") how = "more follows the closing brace } that ends the settings";
    } else if (detail.find("missing closing quote") != std::string_view::npos) {
        // Named where it opens.
        if (offset > 0) where = std::min(offset, text.rfind('"', offset - 1));
        how = "a text in double quotes has no closing quote";
    } else if (detail.find("control character") != std::string_view::npos) {
        how = "a text in double quotes runs on past the end of its line or holds a tab";
    } else if (detail.find("UTF-8") != std::string_view::npos) {
        how = "a text in double quotes holds bytes that are no text";
    } else if (detail.starts_with("invalid string")) {
        how = "a backslash in a text in double quotes starts no known escape";
    } else if (detail.starts_with("invalid number")) {
        where = wordStart(offset);
        how = "a number is written wrongly";
    } else {
        // A word out of place ("tru", 'a'): named from where it starts.
        where = wordStart(offset);
        // In {"a": tru} the parser stops on the brace at offset 9; the word starts at 6 and ends
        // at 9, so tru is quoted. The max asks for at least one character when the stop is itself
        // a separator.
        std::size_t end = offset;
        while (end < text.size() && inWord(end)) ++end;
        how = Quoted(text.substr(where, std::max(end, where + 1) - where)) +
              " is no value a settings file holds (names and texts go in double quotes; other values are true, "
              "false, null or a number)";
    }
    return "the settings file is broken " + WhereInText(text, where) + ": " + how;
}

// A number too large for the parser: named, and found in the text when it can be.
std::string NumberTooLargeText(std::string_view text, const std::string& what) {
    // The library quotes the number in its message, and the text between the quotes is looked for
    // in the file. The place given is the first that spells the same characters; without a match
    // the message leaves the place out.
    std::string number;
    if (const std::size_t at = what.find("parsing '"); at != std::string::npos)
        number = what.substr(at + 9, what.rfind('\'') - (at + 9));
    const std::size_t found = number.empty() ? std::string_view::npos : text.find(number);
    return "the settings file has a number too large to read" +
           (found == std::string_view::npos ? std::string() : " " + WhereInText(text, found)) +
           (number.empty() ? std::string() : " (" + Printable(number) + ")");
}

// A parsed settings file: the object and its top-level keys in file order.
struct ParsedFile {
    Json doc;
    // Holds a repeated key once, where it first stands; doc sorts its keys and so cannot tell the
    // order.
    std::vector<std::string> order;
    std::unordered_map<std::string, std::size_t> duplicates;  // key: how many times it appears
};

// How many keys a settings file can hold: every name and the format marker.
std::size_t MostKeys() { return SettingDescriptors().size() + BindingDescriptors().size() + 1; }

bool IsKnownName(std::string_view name) {
    return name == kVersionKey || FindSetting(name) != nullptr || FindBinding(name) != nullptr;
}

Problems Parse(std::string_view text, ParsedFile& file) {
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        return {"the settings file holds a NUL byte at byte " + std::to_string(nul + 1) + "; it must be text"};
    std::unordered_set<std::string> seen;
    // Called by the parser as it reads. Keys of the outermost object arrive at depth 1; deeper
    // ones are passed over. Returning true keeps the value.
    const auto keyOrder = [&](int depth, Json::parse_event_t event, Json& parsed) {
        if (depth == 1 && event == Json::parse_event_t::key) {
            // insert takes a copy, so key can be moved afterwards. A count starts at 1 for the
            // first sight and goes up at once, so the second sight makes 2 and the third 3.
            std::string key = parsed.get<std::string>();
            if (seen.insert(key).second) file.order.push_back(std::move(key));
            else ++file.duplicates.try_emplace(std::move(key), 1).first->second;
        }
        return true;
    };
    // parse_error is a kind of exception, so its handler has to come first, or the broader one
    // would report its faults as numbers too large.
    try {
        file.doc = Json::parse(text.begin(), text.end(), keyOrder);
    } catch (const Json::parse_error& e) {
        return {ParseErrorText(text, e)};
    } catch (const Json::exception& e) {
        return {NumberTooLargeText(text, e.what())};
    }
    if (!file.doc.is_object())
        return {"the settings file must hold a JSON object, not " + TypeName(file.doc)};
    // order holds distinct keys, so more of them than there are names means that at least one is
    // unknown, and the list built here is not empty. Stopping here keeps a file of many unknown
    // keys from giving a problem for each.
    if (file.order.size() > MostKeys()) {
        std::string unknown;
        int named = 0;
        for (const std::string& key : file.order) {
            if (IsKnownName(key)) continue;
            unknown += (named ? ", " : "") + Quoted(key);
            if (++named == 5) break;
        }
        return {"the settings file has " + std::to_string(file.order.size()) + " keys, more than the " +
                std::to_string(MostKeys()) + " names a settings file can hold; unknown names: " + unknown +
                (named == 5 ? ", ..." : "")};
    }
    return {};
}

// The format marker: missing means version 1; a later version is refused
// whole, since its keys may mean other things.
Problems CheckVersion(const Json& doc) {
    const auto it = doc.find(kVersionKey);
    if (it == doc.end()) return {};
    Problems problems;
    // An unsigned value is compared as unsigned: one past the signed range would turn negative as
    // a long long and be told as below 1.
    if (!it->is_number_integer()) {
        WrongType(problems, kVersionKey, "an integer", *it);
    } else if (it->is_number_unsigned() ? it->get<unsigned long long>() > kSettingsFormatVersion
                                        : it->get<long long>() > kSettingsFormatVersion) {
        Report(problems, kVersionKey,
                "this settings file has format version " + Printable(it->dump()) + "; this program reads version " +
                    std::to_string(kSettingsFormatVersion));
    } else if (it->get<long long>() < 1) {
        Report(problems, kVersionKey, "wants a format version from 1, got " + Printable(it->dump()));
    }
    return problems;
}

}  // namespace

Problems ApplySettingsText(Settings& s, std::string_view text) {
    // A text that cannot be parsed or has a refused version returns before s is touched. After
    // that s may be changed even when problems come back; LoadSettingsText keeps its caller's
    // record out of this by working on a copy.
    ParsedFile file;
    if (Problems p = Parse(text, file); !p.empty()) return p;
    if (Problems p = CheckVersion(file.doc); !p.empty()) return p;
    const Json& doc = file.doc;
    Problems problems;
    for (const std::string& key : file.order)
        if (const auto it = file.duplicates.find(key); it != file.duplicates.end())
            Report(problems, key,
                   "appears " + (it->second == 2 ? std::string("twice") : std::to_string(it->second) + " times") +
                       "; a settings file names each setting once");
    const auto once = [&](std::string_view key) -> const Json* {
        const auto it = doc.find(key);
        return it == doc.end() || file.duplicates.count(std::string(key)) ? nullptr : &*it;
    };
    ApplyControllerPair(s, once("ledPS"), once("ledXbox"), problems);
    if (const Json* v = once("ledKey")) ApplyKey(s, "ledKey", *v, problems);
    // The rest goes in file order, so a switch that drives others takes effect before the settings
    // that follow it in the file.
    for (const std::string& key : file.order) {
        if (IsControllerKey(key) || key == "ledKey" || key == kVersionKey || file.duplicates.count(key)) continue;
        ApplyKey(s, key, doc.find(key).value(), problems);
    }
    return problems;
}

Problems ReadSettingsFile(const std::string& path, std::string& text) {
    const std::string name = Printable(path, kPathLimit);
    const auto aboutFile = [&](std::string reason) {
        return Problems{{Problem::About::File, name, std::move(reason)}};
    };
    // A pipe the command line was given (/dev/stdin, <(...)) is read too.
    const FileRead read = ReadFileBounded(path, kSettingsFileLimit, text, true);
    if (read.error == EFBIG) return aboutFile(std::string(kTooLarge));
    if (!read) return aboutFile("cannot read the settings file: " + read.reason());
    return {};
}

Problems ApplySettingsFile(Settings& s, const std::string& path) {
    std::string text;
    if (Problems p = ReadSettingsFile(path, text); !p.empty()) return p;
    Problems problems = ApplySettingsText(s, text);
    // The problems from the text do not know their file, so it is filled in here; those from
    // ReadSettingsFile carry the path as their name.
    for (Problem& p : problems) p.file = Printable(path, kPathLimit);
    return problems;
}

Problems LoadSettingsText(std::string_view text, Settings& out) {
    // The copy starts from out, so a key the text leaves out keeps the value it had there. A
    // single problem leaves out as it was.
    Settings copy = out;
    Problems problems = ApplySettingsText(copy, text);
    if (problems.empty()) out = std::move(copy);
    return problems;
}

Problems ApplySetOption(Settings& s, std::string_view option) {
    // The first '=' splits, so a value may hold more of them: NAME=a=b gives a=b.
    const auto eq = option.find('=');
    if (eq == std::string_view::npos || eq == 0)
        return {"--set " + Quoted(option) + ": wants NAME=VALUE"};
    const std::string_view name = option.substr(0, eq);
    const std::string_view raw = option.substr(eq + 1);
    Problems problems;
    if (!FindSetting(name) && !FindBinding(name)) {
        Report(problems, name, "unknown name");
        return problems;
    }
    Json value = Json::parse(raw.begin(), raw.end(), nullptr, false);
    const SettingDescriptor* d = FindSetting(name);
    const bool textual = (d && (d->kind == Kind::Text || d->kind == Kind::Choice)) || FindBinding(name);
    // Texts, choices and bindings need no quotes: 17 and "17" both give the text 17. A bare null
    // still clears a binding, while for a text or choice it is the word null. This also replaces a
    // discarded value, so what fails the next test belongs to a switch or a number.
    if (textual && !value.is_string() && !(value.is_null() && FindBinding(name) && raw == "null"))
        value = std::string(raw);
    if (value.is_discarded()) {
        Report(problems, name, Quoted(raw) + " is not a JSON value");
        return problems;
    }
    if (IsControllerKey(name)) {
        ApplyControllerPair(s, name == "ledPS" ? &value : nullptr, name == "ledXbox" ? &value : nullptr,
                            problems);
    } else {
        ApplyKey(s, name, value, problems);
    }
    return problems;
}

std::string WriteSettingsText(const Settings& s) {
    // Keys come out in the order they are first assigned, so the order of the calls to put is the
    // order of the file.
    OrderedJson doc;
    doc[std::string(kVersionKey)] = kSettingsFormatVersion;
    std::unordered_set<std::string_view> written;
    auto put = [&](const SettingDescriptor& d) {
        if (!written.insert(d.name).second) return;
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
    for (const SettingDescriptor& d : SettingDescriptors()) put(d);
    for (const BindingDescriptor& b : BindingDescriptors()) {
        if (!IsReadByGenerator(b)) continue;
        const std::string_view text = BindingText(s, s.*b.member);
        // A null is read back by ApplyKey as no selection, where an empty string would be looked
        // up as a button name.
        if (text.empty()) doc[std::string(b.name)] = nullptr;
        else doc[std::string(b.name)] = std::string(text);
    }
    return doc.dump(2) + "\n";
}

std::span<const std::string_view> KeysInApplyOrder() {
    // Built on the first call and kept; the views point at the descriptors' names. Sorting by
    // share number makes the order independent of the tables' row order, and as no two rows have
    // the same number, the name does not decide a tie.
    static const std::vector<std::string_view> keys = [] {
        std::vector<std::pair<int, std::string_view>> driving, rest;
        for (const SettingDescriptor& d : SettingDescriptors()) {
            if (d.name == "ledPS" || d.name == "ledXbox" || d.name == "ledKey") continue;
            (IsDrivingSwitch(d.name) ? driving : rest).emplace_back(d.share, d.name);
        }
        for (const BindingDescriptor& b : BindingDescriptors())
            if (IsReadByGenerator(b)) rest.emplace_back(b.share, b.name);
        std::sort(driving.begin(), driving.end());
        std::sort(rest.begin(), rest.end());
        std::vector<std::string_view> order = {"ledXbox", "ledPS", "ledKey"};
        for (const auto& [share, name] : driving) order.push_back(name);
        for (const auto& [share, name] : rest) order.push_back(name);
        return order;
    }();
    return keys;
}

namespace {

Json KeyValue(const Settings& s, std::string_view key) {
    if (const BindingDescriptor* b = FindBinding(key)) {
        const std::string_view text = BindingText(s, s.*b->member);
        return text.empty() ? Json(nullptr) : Json(std::string(text));
    }
    const SettingDescriptor& d = *FindSetting(key);
    switch (d.kind) {
        case Kind::Switch: return s.*std::get<bool Settings::*>(d.member);
        case Kind::Number: return (s.*std::get<Number Settings::*>(d.member)).value;
        case Kind::Text:
        case Kind::Choice: return s.*std::get<std::string Settings::*>(d.member);
    }
    return nullptr;
}

// The entry of `s`'s list at the place `target`'s binding has in its own:
// the same controller button by place, the same key; nothing when `s` has no
// such entry.
std::optional<Json> SamePlace(const Settings& s, const Settings& target, const BindingDescriptor& b) {
    const Binding& theirs = target.*b.member;
    if (theirs.index == kNoSelection) return Json(nullptr);
    int index = theirs.index;
    if (IsKeyboardBinding(target, theirs)) {
        if (!s.ledKey) return std::nullopt;
        // A key's index is counted from the end of the controller's buttons: KEY_W is 22 on PS4
        // and becomes 22 - 22 + 25 = 25 on Xbox.
        index = index - ControllerButtonCount(target) + ControllerButtonCount(s);
    } else if (index >= ControllerButtonCount(s)) {
        return std::nullopt;
    }
    return Json(std::string(EntryAt(s, b.family, index)));
}

}  // namespace

std::string KeyValueText(const Settings& s, std::string_view key) { return KeyValue(s, key).dump(); }

Steps StepToward(Settings& s, const Settings& target, const std::function<bool(std::string_view key)>& wanted) {
    Steps steps;
    // The apply order settles the controller and ledKey before the bindings are matched against
    // the lists of s. When wanted holds those back, an entry may have no place in s and is named
    // in notTaken.
    for (std::string_view key : KeysInApplyOrder()) {
        if (wanted && !wanted(key)) continue;
        Json value;
        if (const BindingDescriptor* b = FindBinding(key)) {
            std::optional<Json> same = SamePlace(s, target, *b);
            if (!same) {
                steps.notTaken.emplace_back(key);
                continue;
            }
            value = std::move(*same);
        } else {
            value = KeyValue(target, key);
        }
        // Asked at this point, not before the loop, because an earlier step may have changed this
        // key as well.
        if (KeyValue(s, key) == value) continue;
        Problems problems;
        if (IsControllerKey(key)) {
            // The pair is set together: one of the two is always on.
            const Json other = !value.get<bool>();
            ApplyControllerPair(s, key == "ledPS" ? &value : &other, key == "ledXbox" ? &value : &other, problems);
        } else
            ApplyKey(s, key, value, problems);
        if (problems.empty()) steps.set.push_back({std::string(key), value.dump()});
    }
    return steps;
}

}  // namespace padwright
