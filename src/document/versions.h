// Versions: every setup a player had, kept at each Generate and Save and
// before each change that replaces much at once, named when the player names
// one, bounded, and written as one text that the front end keeps (the window
// in its state folder, the page in its own storage). The text is one line a
// version, so that a damaged file is read as far as its lines are whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "generator/clock_texts.h"
#include "settings/settings.h"

namespace padwright {

// What kept a version.
enum class VersionCause : std::uint8_t {
    Generated,    // the script was delivered
    Saved,        // the profile was saved
    Before,       // the work before a change that replaced much of it
    BroughtBack,  // a version was brought back
    Kept,         // the player kept the work as it stood, under a name
};

struct Version {
    std::string id;         // unique among the versions of every window and tab
    std::int64_t time = 0;  // when it was kept: milliseconds since 1970 (UTC)
    std::string name;       // the player's name for it, "" when none
    std::int64_t named = 0; // when the name was last set (0: never); the later one wins a merge
    VersionCause cause = VersionCause::Kept;
    // Before: the change that followed ("Open night"); BroughtBack: what
    // came back ("\"tournament\"", or "").
    std::string action;
    Settings settings;
    std::string profilePath;  // "" while untitled
    // Generated: the clock texts of the creation line; the script is these
    // settings generated with them, byte for byte.
    std::optional<ClockTexts> clock;
    // Generated, when the script did not come out of settings and clock
    // again byte for byte: the script itself.
    std::string script;
    std::string line;  // its line in the text (set by Versions), as the bounds count it
};

// "Generated", "Saved", "Before Open night", "Brought back \"tournament\"",
// "Kept by you".
std::string CauseInWords(const Version& v);

// The bounds: at least the newest kVersionsKept versions not named, unless
// they take more than kVersionsBytes; named versions are always kept, and so
// is the newest.
inline constexpr std::size_t kVersionsKept = 200;
inline constexpr std::size_t kVersionsBytes = 20'000'000;
// The format of the text, and the largest text read (far above the bounds).
inline constexpr int kVersionsFormat = 1;
inline constexpr std::size_t kVersionsTextLimit = 32 << 20;
// The most characters of a version's name.
inline constexpr std::size_t kVersionNameLimit = 60;

// What reading a versions text found.
struct VersionsReading {
    std::size_t read = 0;  // versions read whole
    std::size_t lost = 0;  // versions (lines) that could not be read
    std::string why;       // the first loss in words: "line 7: its settings cannot be read (...)"
    // The text is of a later format (its number): nothing was read, and the
    // text is to be kept as it is, never written over.
    int laterFormat = 0;
    // Nothing was lost and the format is this program's.
    bool whole() const { return lost == 0 && laterFormat == 0; }
};

class Versions {
public:
    Versions();

    // Oldest first.
    const std::vector<Version>& list() const { return list_; }
    const Version* find(std::string_view id) const;
    // The version kept just before `id` ("" : the newest); nothing for the oldest.
    const Version* before(std::string_view id) const;
    const Version* newest() const { return list_.empty() ? nullptr : &list_.back(); }

    // Keeps `v` as the newest version under a new id, then drops what the
    // bounds no longer hold; the version kept.
    const Version& keep(Version v);
    // Names a version (blanks around the name dropped, at most
    // kVersionNameLimit characters, "" takes the name off); false when there
    // is no such version.
    bool name(std::string_view id, std::string_view name, std::int64_t now);

    // Every version as text, oldest first: a first line naming the format,
    // then one line a version.
    std::string text() const;
    // Reads the versions of a text (this program's, another window's or
    // tab's) in beside these, as far as its lines are whole: a version known
    // by its id takes the later name. Never throws.
    VersionsReading merge(std::string_view text);

    // Changes with every change of the list, so that a front end knows when
    // to write the text again.
    std::uint64_t revision() const { return revision_; }

private:
    void bound();

    std::vector<Version> list_;
    std::uint64_t revision_ = 0;
    std::mt19937_64 ids_;
};

// A name as it is kept: valid UTF-8, no control characters, blanks around
// it dropped, cut to kVersionNameLimit characters.
std::string VersionName(std::string_view typed);

}  // namespace padwright
