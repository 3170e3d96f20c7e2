/*
 * Keeps a bounded list of versions, oldest first, and turns it into text of one JSON line a
 * version and back. New versions come in through keep or merge, and name changes one in place.
 * Each version carries its own line, which text() joins and bound() measures, so a changed version
 * needs its line made again before bound() runs. A change of the list also raises the revision, by
 * which a front end knows that its stored text is out of date.
 */
#include "document/versions.h"

#include <algorithm>
#include <chrono>
#include <iterator>

#include <nlohmann/json.hpp>

#include "check/script_check.h"
#include "import/share_code.h"
#include "text/message_text.h"

namespace padwright {
namespace {

using Json = nlohmann::ordered_json;

// The key of the first line. merge() takes a text without it as foreign and reads none of its
// versions.
constexpr std::string_view kFormatKey = "padwright-versions";

// The causes as the text writes them; never renamed.
constexpr struct {
    // Read in both directions: CauseWord writes by it and ReadLine looks words up in it. A new
    // cause needs a row here, or it is written as "kept" and comes back as Kept.
    VersionCause cause;
    std::string_view word;
} kCauseWords[] = {
    {VersionCause::Generated, "generated"}, {VersionCause::Saved, "saved"},
    {VersionCause::Before, "before"},       {VersionCause::BroughtBack, "brought-back"},
    {VersionCause::Kept, "kept"},
};

std::string_view CauseWord(VersionCause cause) {
    for (const auto& c : kCauseWords)
        if (c.cause == cause) return c.word;
    return "kept";
}

// The indent of -1 keeps the JSON on one line, with line breaks inside strings escaped, which the
// one-line-a-version text depends on. Invalid UTF-8 is replaced, where the library would otherwise
// throw.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

Json LineOf(const Version& v) {
    Json j;
    j["id"] = v.id;
    j["time"] = v.time;
    j["cause"] = CauseWord(v.cause);
    if (!v.action.empty()) j["action"] = v.action;
    // A name taken off is written too, as "" with its time. Without that, a merge elsewhere could
    // not tell a removed name from one never set.
    if (!v.name.empty() || v.named != 0) {
        j["name"] = v.name;
        j["named"] = v.named;
    }
    j["profile"] = v.profilePath;
    j["settings"] = ShareCode(v.settings);
    if (v.clock) j["clock"] = Json::array({v.clock->time, v.clock->date});
    if (!v.script.empty()) j["script"] = v.script;
    return j;
}

std::string LineText(const Version& v) { return Dump(LineOf(v)); }

// The pointer leads into `j` and holds only as long as `j` lives unchanged.
const Json* Field(const Json& j, std::string_view key) {
    const auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

// One line read back; why not, in words, when it cannot be.
std::optional<Version> ReadLine(const Json& j, std::string& why) {
    // A line that is not valid JSON ends here too: merge() parses without exceptions, and the
    // discarded value it then gets is no object.
    if (!j.is_object()) {
        why = "it is not a version that this program wrote";
        return std::nullopt;
    }
    const Json *id = Field(j, "id"), *time = Field(j, "time"), *cause = Field(j, "cause"),
               *profile = Field(j, "profile"), *settings = Field(j, "settings");
    // These five fields are required. An id must have 1 to 64 bytes; keep() makes ids of 16.
    if (!id || !id->is_string() || id->get<std::string>().empty() || id->get<std::string>().size() > 64 || !time ||
        !time->is_number_integer() || !cause || !cause->is_string() || !profile || !profile->is_string() ||
        !settings || !settings->is_string()) {
        why = "it is not a version that this program wrote";
        return std::nullopt;
    }
    Version v;
    v.id = id->get<std::string>();
    v.time = time->get<std::int64_t>();
    const std::string word = cause->get<std::string>();
    const auto known = std::find_if(std::begin(kCauseWords), std::end(kCauseWords),
                                    [&](const auto& c) { return c.word == word; });
    // An unknown cause loses the line rather than passing as another cause.
    if (known == std::end(kCauseWords)) {
        why = "it was kept for a reason this program does not know (" + Quoted(word) + ")";
        return std::nullopt;
    }
    v.cause = known->cause;
    v.profilePath = profile->get<std::string>();
    // The share code fills v.settings directly. After a problem the half-filled version is dropped
    // with the return, and only the first reason is told.
    if (const Problems problems = LoadShareCode(settings->get<std::string>(), v.settings); !problems.empty()) {
        why = "its settings cannot be read (" + problems.front().reason + ")";
        return std::nullopt;
    }
    // The action, the name and its time are extras: one of the wrong type is passed over and the
    // version still counts. A bad clock or script below loses the whole line.
    if (const Json* action = Field(j, "action"); action && action->is_string()) v.action = ValidUtf8(action->get<std::string>());
    if (const Json* name = Field(j, "name"); name && name->is_string()) v.name = VersionName(name->get<std::string>());
    if (const Json* named = Field(j, "named"); named && named->is_number_integer()) v.named = named->get<std::int64_t>();
    if (const Json* clock = Field(j, "clock")) {
        // The texts go into a script's header when it is made again: they
        // meet the rules of every clock text.
        if (!clock->is_array() || clock->size() != 2 || !(*clock)[0].is_string() || !(*clock)[1].is_string() ||
            !ClockTextProblem((*clock)[0].get<std::string>()).empty() ||
            !ClockTextProblem((*clock)[1].get<std::string>()).empty()) {
            why = "the clock texts of its script cannot be read";
            return std::nullopt;
        }
        v.clock = ClockTexts{(*clock)[0].get<std::string>(), (*clock)[1].get<std::string>()};
    }
    if (const Json* script = Field(j, "script")) {
        if (!script->is_string() || script->get<std::string>().size() > kScriptInputLimit) {
            why = "its script cannot be read";
            return std::nullopt;
        }
        v.script = script->get<std::string>();
    }
    return v;
}

// Equal times fall back to the id, so two windows that hold the same versions sort them alike.
bool Older(const Version& a, const Version& b) { return a.time != b.time ? a.time < b.time : a.id < b.id; }

}  // namespace

std::string CauseInWords(const Version& v) {
    switch (v.cause) {
        case VersionCause::Generated: return "Generated";
        case VersionCause::Saved: return "Saved";
        case VersionCause::Before: return "Before " + v.action;
        case VersionCause::BroughtBack: return v.action.empty() ? "Brought back" : "Brought back " + v.action;
        case VersionCause::Kept: return "Kept by you";
    }
    return {};
}

// Counts characters and not bytes, so a name in another script gets its full length too. Typed
// names and names read from a text both pass through here, and a name already in this form comes
// out unchanged.
std::string VersionName(std::string_view typed) {
    const std::string valid = ValidUtf8(typed);
    std::string name;
    std::size_t characters = 0;
    for (std::string_view rest = valid; !rest.empty();) {
        const std::optional<Utf8Char> c = DecodeUtf8(rest);
        const std::size_t length = c ? c->length : 1;
        if (c && !IsControlCharacter(c->code) && characters < kVersionNameLimit) {
            name.append(rest.substr(0, length));
            ++characters;
        }
        rest.remove_prefix(length);
    }
    const std::size_t first = name.find_first_not_of(' ');
    // A name of nothing but blanks becomes "", which makes the version an unnamed one that bound()
    // may drop.
    if (first == std::string::npos) return {};
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

Versions::Versions() {
    std::random_device device;
    const auto now = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // Two 32-bit draws make the 64-bit seed, and the clock is mixed in so that seeds still differ
    // where the random device repeats itself. Ids must not collide between windows, since merge()
    // takes equal ids for the same version.
    ids_.seed((static_cast<std::uint64_t>(device()) << 32 ^ device()) ^ now);
}

const Version* Versions::find(std::string_view id) const {
    for (const Version& v : list_)
        if (v.id == id) return &v;
    return nullptr;
}

const Version* Versions::before(std::string_view id) const {
    // Starts at 1 because the first version has none before it.
    for (std::size_t i = 1; i < list_.size(); ++i)
        if (list_[i].id == id) return &list_[i - 1];
    return nullptr;
}

// The reference points into the list, so the next keep, name or merge may leave it dangling. An id
// that the caller set is replaced.
const Version& Versions::keep(Version v) {
    static constexpr char kHex[] = "0123456789abcdef";
    // Sixteen digits use up the 64 bits, lowest four first: a number ending in hex 1f starts its
    // id with "f1". An id already in the list is drawn again.
    do {
        v.id.clear();
        for (std::uint64_t bits = ids_(); v.id.size() < 16; bits >>= 4) v.id += kHex[bits & 15];
    } while (find(v.id));
    v.name = VersionName(v.name);
    // Never older than the newest: the list stays in order even when the
    // clock goes back.
    if (!list_.empty()) v.time = std::max(v.time, list_.back().time);
    v.line = LineText(v);
    list_.push_back(std::move(v));
    // bound() may erase older versions and so move this one within the vector, hence the second
    // search by a copied id. It finds the version because bound() spares the last one.
    const std::string id = list_.back().id;
    bound();
    ++revision_;
    return *find(id);
}

bool Versions::name(std::string_view id, std::string_view typed, std::int64_t now) {
    for (Version& v : list_) {
        if (v.id != id) continue;
        const std::string name = VersionName(typed);
        // The same name again is a success but no change: its time and the revision stay, and
        // nothing needs to be written.
        if (name == v.name) return true;
        v.name = name;
        // The time of naming must grow, even when the clock went back, or a merge would prefer the
        // older name. With `named` at 5000 and `now` at 4000 it becomes 5001.
        v.named = std::max(now, v.named + 1);
        v.line = LineText(v);
        ++revision_;
        // Taking a name off can push the unnamed ones over their bound. The erasing may leave `v`
        // dangling, so nothing may use it after this.
        bound();
        return true;
    }
    return false;
}

// Oldest unnamed versions go first, never the newest.
void Versions::bound() {
    // Each line counts one byte more for the line break that text() adds. The format line is not
    // counted.
    std::size_t unnamed = 0, bytes = 0;
    for (const Version& v : list_) {
        unnamed += v.name.empty();
        bytes += v.line.size() + 1;
    }
    // The condition i + 1 < size spares the newest. With 203 short unnamed versions the three
    // oldest go. Named ones are stepped over, so a list of large named versions may stay above the
    // byte bound.
    for (std::size_t i = 0; i + 1 < list_.size() && (unnamed > kVersionsKept || bytes > kVersionsBytes);) {
        if (!list_[i].name.empty()) {
            ++i;
            continue;
        }
        // The sums are lowered before the erase, while the version's line can still be read. The
        // index stays, because the next version moves into this place.
        bytes -= list_[i].line.size() + 1;
        --unnamed;
        list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

std::string Versions::text() const {
    Json head;
    head[std::string(kFormatKey)] = kVersionsFormat;
    std::string text = Dump(head) + "\n";
    for (const Version& v : list_) text += v.line + "\n";
    return text;
}

VersionsReading Versions::merge(std::string_view text) {
    VersionsReading reading;
    if (text.empty()) return reading;
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        // A last line without a line break ends at the text's end, as find gives npos there and
        // min brings it down to the size.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // Only the first loss keeps its words; later ones just add to the count.
    const auto lose = [&](std::size_t count, std::string why) {
        if (reading.lost == 0) reading.why = std::move(why);
        reading.lost += count;
    };
    const Json head = Json::parse(lines[0].begin(), lines[0].end(), nullptr, false);
    const Json* format = head.is_object() ? Field(head, kFormatKey) : nullptr;
    if (!format || !format->is_number_integer() || format->get<std::int64_t>() < 1) {
        // Without a valid first line no other line is tried, and each line that is not empty
        // counts as lost, the first among them.
        std::size_t count = 0;
        for (std::string_view l : lines) count += !l.empty();
        lose(count, "it is not a list of versions that this program wrote");
        return reading;
    }
    if (format->get<std::int64_t>() > kVersionsFormat) {
        // The number is capped at 1 << 30 to fit an int. Nothing counts as lost here, but
        // laterFormat keeps whole() false.
        reading.laterFormat = static_cast<int>(std::min<std::int64_t>(format->get<std::int64_t>(), 1 << 30));
        return reading;
    }
    bool changed = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty() || lines[i] == "\r") continue;
        const Json j = Json::parse(lines[i].begin(), lines[i].end(), nullptr, false);
        // A version known by its id is the same version: only a later name
        // is taken, and its settings are not read again.
        const Json* id = j.is_object() ? Field(j, "id") : nullptr;
        const auto known = id && id->is_string() ? std::find_if(list_.begin(), list_.end(),
                                                               [&](const Version& v) { return v.id == *id; })
                                                 : list_.end();
        if (known != list_.end()) {
            ++reading.read;
            const Json *named = Field(j, "named"), *name = Field(j, "name");
            // Only a strictly later time wins; on a tie the name in this list stays. A removal
            // wins in the same way, as "" with a later time.
            if (named && named->is_number_integer() && name && name->is_string() &&
                named->get<std::int64_t>() > known->named) {
                known->name = VersionName(name->get<std::string>());
                known->named = named->get<std::int64_t>();
                known->line = LineText(*known);
                changed = true;
            }
            continue;
        }
        std::string why;
        std::optional<Version> read = ReadLine(j, why);
        if (!read) {
            lose(1, "line " + std::to_string(i + 1) + ": " + why);
            continue;
        }
        ++reading.read;
        // The line is made anew and not copied from the text, so fields this program does not know
        // are dropped, and the byte count fits what text() will write.
        read->line = LineText(*read);
        list_.push_back(std::move(*read));
        changed = true;
    }
    if (changed) {
        // Versions read were added at the end whatever their age. bound() drops from the front and
        // spares the last, so the order must be restored first.
        std::stable_sort(list_.begin(), list_.end(), Older);
        bound();
        ++revision_;
    }
    return reading;
}

}  // namespace padwright
