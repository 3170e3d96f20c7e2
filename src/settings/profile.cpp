/*
 * Opens and saves profiles, turns typed names into file names and back, and converts the recent
 * list and the recovery copy to and from JSON. Reading goes into a fresh object that is handed
 * over only when complete, so a bad profile or recovery copy never leaves a half-filled state. The
 * recent list is more lenient and skips bad entries.
 */
#include "settings/profile.h"

#include "platform/platform.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/file_read.h"
#include "text/message_text.h"

namespace padwright {

Problems OpenProfile(Settings& current, const std::string& path) {
    Settings copy;
    Problems problems = ApplySettingsFile(copy, path);
    if (problems.empty()) current = copy;
    return problems;
}

WriteResult WritePlayerFile(const std::string& path, std::string_view bytes) {
    // A player's file is a regular file: a device, pipe or open descriptor
    // named by mistake is refused rather than written.
    const PathTarget::Kind kind = FollowLinks(path).kind;
    if (kind == PathTarget::Kind::Special || kind == PathTarget::Kind::Descriptor)
        return {false, Printable(path, kPathLimit) + ": cannot write the file: not a regular file"};
    return WriteFileSafely(path, bytes);
}

WriteResult SaveProfile(const Settings& s, const std::string& path) {
    return WritePlayerFile(path, WriteSettingsText(s));
}

bool HasSuffix(std::string_view name, std::string_view suffix) {
    // Without this test the subtraction below would wrap around and substr would throw.
    if (name.size() < suffix.size()) return false;
    const std::string_view end = name.substr(name.size() - suffix.size());
    // Letters compared in ASCII, whatever the locale.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::equal(end.begin(), end.end(), suffix.begin(), suffix.end(),
                      [&](char a, char b) { return lower(a) == lower(b); });
}

std::string ProfileNameOf(std::string_view path) {
    if (path.empty()) return "Untitled";
    const std::string_view name = platform::FileNameOf(path);
    // A name that is nothing but the suffix is kept, so the result is not empty: "Aim.JSON" gives
    // "Aim", but ".json" stays ".json".
    if (name.size() <= kProfileSuffix.size() || !HasSuffix(name, kProfileSuffix)) return std::string(name);
    return std::string(name.substr(0, name.size() - kProfileSuffix.size()));
}

std::string WithSuffix(std::string_view name, std::string_view suffix) {
    return HasSuffix(name, suffix) ? std::string(name) : std::string(name) + std::string(suffix);
}

std::string ProfileFileName(std::string_view typed) {
    const std::size_t first = typed.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return "";
    // For "  Aim " the first character is at 2 and the last at 4, so 3 are kept. Trimming comes
    // before the suffix test, which a trailing blank would defeat.
    typed = typed.substr(first, typed.find_last_not_of(" \t\r\n") - first + 1);
    return WithSuffix(ValidUtf8(typed), kProfileSuffix);
}

void RecentProfiles::add(const std::string& path) {
    // Removing first moves a known path to the front instead of listing it twice; the resize then
    // drops the oldest.
    remove(path);
    paths_.insert(paths_.begin(), path);
    if (paths_.size() > kMax) paths_.resize(kMax);
}

void RecentProfiles::remove(const std::string& path) {
    paths_.erase(std::remove(paths_.begin(), paths_.end(), path), paths_.end());
}

// A name not in UTF-8 (from a page's lone surrogate, or a file system's
// bytes) is written with its bad bytes replaced rather than stopping the program.
std::string RecentProfiles::text() const {
    return nlohmann::json(paths_).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

RecentProfiles RecentProfiles::FromText(std::string_view text) {
    RecentProfiles recent;
    // With exceptions off, text that does not parse gives a discarded value, which fails the array
    // test.
    const nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (!doc.is_array()) return recent;
    // Oldest first, so that the newest ends on top.
    for (auto it = doc.rbegin(); it != doc.rend(); ++it)
        if (it->is_string() && !it->get<std::string>().empty()) recent.add(it->get<std::string>());
    return recent;
}

std::string RecoveryText(const Recovery& r) {
    nlohmann::ordered_json doc;
    doc["clean"] = r.clean;
    doc["profile"] = r.profilePath;
    // Nested as an object, not as a string. This parse throws on bad input, so WriteSettingsText
    // must give valid JSON.
    doc["settings"] = nlohmann::ordered_json::parse(WriteSettingsText(r.settings));
    return doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::optional<Recovery> ReadRecoveryText(std::string_view text, Problems* problems) {
    const auto refuse = [problems](Problems why) -> std::optional<Recovery> {
        if (problems) *problems = std::move(why);
        return std::nullopt;
    };
    // Tested before parsing; the limit is 4096 bytes above that of a settings file, as the copy
    // wraps one with further fields.
    if (text.size() > kSettingsFileLimit + 4096) return refuse({std::string(kTooLarge)});
    const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
    if (!doc.is_object()) return refuse({"it is not a recovery copy that this program wrote"});
    const auto clean = doc.find("clean");
    const auto profile = doc.find("profile");
    const auto settings = doc.find("settings");
    // The types are checked here because get below throws on a value of another type.
    if (clean == doc.end() || !clean->is_boolean() || profile == doc.end() || !profile->is_string() ||
        settings == doc.end() || !settings->is_object())
        return refuse({"it is not a recovery copy that this program wrote"});
    Recovery r;
    // The object is turned back into text so that it passes the same checks as any settings text.
    if (Problems p = ApplySettingsText(r.settings, settings->dump()); !p.empty()) return refuse(std::move(p));
    r.clean = clean->get<bool>();
    r.profilePath = profile->get<std::string>();
    return r;
}

}  // namespace padwright
