/*
 * Turns a settings state into one line of text and back. ShareCode picks the keys to write,
 * WriteFormat2 lays them out as bits, and Framed turns the bits into characters and appends the
 * check. Reading starts in LoadShareCode: ShareCodeSettingsText verifies the check and hands the
 * bits to the reader for the code's first character, which builds the text of a settings file for
 * the ordinary settings reader. The bits carry no field names or lengths beyond what the writers
 * put there, so reads must follow the same order and widths as the writes.
 */
#include "import/share_code.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "settings/share_numbers.h"

namespace padwright {
namespace {

using OrderedJson = nlohmann::ordered_json;

// A character's place here is its 6-bit value: 'A' is 0, 'a' is 26, '0' is 52 and '_' is 63.
// Moving a character would change the meaning of codes already handed out.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr int kCheckCharacters = 4;  // 24 bits of check
constexpr int kCharacterBits = 7;    // printable ASCII

// ---- Bits, characters and the check ------------------------------------------

// Bits one to an element, first bit first.
using Bits = std::vector<std::uint8_t>;

// Append-only, and nothing marks where one field ends: the order of the put calls is the layout
// that BitReader must repeat.
class BitWriter {
public:
    // Highest bit first, so put(5, 3) appends 1, 0, 1. Bits of the value above the given width are
    // dropped, and a width of 0 appends nothing.
    void put(std::uint32_t value, int bits) {
        for (int i = bits - 1; i >= 0; --i) bits_.push_back((value >> i) & 1);
    }
    // Elias delta code of a number from 1: small numbers in few bits, with
    // no bound on how large.
    void putDelta(std::uint32_t value) {
        // Writes the length of the length in zeros, then the length n, then the value without its
        // leading 1, which n already implies. For 10 (binary 1010), n is 4 and l is 3: 00, 100,
        // 010, eight bits in all. For 1 it is the single bit 1. Zero has no code, so callers whose
        // value can be 0, such as a count, add 1 first.
        const int n = std::bit_width(value);
        const int l = std::bit_width(static_cast<std::uint32_t>(n));
        put(0, l - 1);
        put(static_cast<std::uint32_t>(n), l);
        put(value & ((1u << (n - 1)) - 1), n - 1);
    }
    const Bits& bits() const { return bits_; }

private:
    Bits bits_;
};

class BitReader {
public:
    explicit BitReader(const Bits& bits) : bits_(bits) {}
    // Gives nothing once the bits run out, even if some were already taken, so a caller has to
    // give up on the whole code then. A width of 0 succeeds with 0, even at the end.
    std::optional<std::uint32_t> get(int bits) {
        std::uint32_t value = 0;
        for (int i = 0; i < bits; ++i) {
            if (at_ >= bits_.size()) return std::nullopt;
            value = (value << 1) | bits_[at_++];
        }
        return value;
    }
    // Undoes putDelta. For 00100010 two zeros are counted and the 1 after them stops the loop; the
    // next two bits complete n as 100, which is 4, and the last three bits, 010, give 8 | 2 = 10.
    // A result is at least 1.
    std::optional<std::uint32_t> getDelta() {
        int zeros = 0;
        for (;;) {
            const std::optional<std::uint32_t> bit = get(1);
            if (!bit) return std::nullopt;
            if (*bit) break;
            // Six zeros would announce a length of at least 64 bits, more than the result can
            // hold.
            if (++zeros > 5) return std::nullopt;
        }
        const std::optional<std::uint32_t> rest = get(zeros);
        if (!rest) return std::nullopt;
        const std::uint32_t n = (1u << zeros) | *rest;
        // Five zeros still allow n up to 63. Stopping at 31 keeps the shift below inside 32 bits
        // and the result below 2^31, so callers can cast it to int without changing it.
        if (n > 31) return std::nullopt;
        const std::optional<std::uint32_t> low = get(static_cast<int>(n) - 1);
        if (!low) return std::nullopt;
        return (1u << (n - 1)) | *low;
    }
    // Only the zero bits that fill the last group (a byte, a character) are left.
    bool atEnd(std::size_t group) const {
        // get tests the end before it advances, so at_ is at most the size and the subtraction
        // cannot wrap. A whole group left over means that more was packed than was read.
        if (bits_.size() - at_ >= group) return false;
        return std::all_of(bits_.begin() + static_cast<std::ptrdiff_t>(at_), bits_.end(), [](std::uint8_t b) { return b == 0; });
    }

private:
    // A reference and not a copy: the bits must outlive the reader, which is why ReadFormat1 keeps
    // them in a named local.
    const Bits& bits_;
    std::size_t at_ = 0;
};

// Highest bit first, the order in which BitReader::get puts them together again.
Bits BitsOf(const std::vector<std::uint8_t>& bytes) {
    Bits bits;
    for (std::uint8_t b : bytes)
        for (int i = 7; i >= 0; --i) bits.push_back((b >> i) & 1);
    return bits;
}

// FNV-1a over 32 bits, with the top byte folded into the lower 24 so that it still counts.
// Unsigned wrap-around is part of the hash. The format character goes in first, so the same
// contents under another format have a different check in general.
std::uint32_t Check(char format, const std::vector<std::uint8_t>& bytes) {
    std::uint32_t h = 2166136261u;
    auto mix = [&](std::uint8_t b) { h = (h ^ b) * 16777619u; };
    mix(static_cast<std::uint8_t>(format));
    for (std::uint8_t b : bytes) mix(b);
    return (h ^ (h >> 24)) & 0xFFFFFF;
}

// Four characters make three bytes, highest bits first. Two or three characters at the end make
// one or two bytes with 4 or 2 bits over. One character at the end, as in a text of 5, leaves 6
// bits that complete no byte, and the text is refused.
std::optional<std::vector<std::uint8_t>> Decode(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        const std::size_t value = kAlphabet.find(c);
        if (value == std::string_view::npos) return std::nullopt;
        // Bits already given out stay in the buffer and drift off its top; the cast to a byte
        // below cuts them away.
        buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>(buffer >> bits));
        }
    }
    // Bits past the last whole byte are padding and must be zero.
    if (bits >= 6 || (buffer & ((1u << bits) - 1)) != 0) return std::nullopt;
    return bytes;
}

// Format 2: the bits six to a character, the check over the characters.
std::uint32_t CheckOfText(std::string_view text) {
    // Needs at least the format character in the text, since front() is read. The four check
    // characters must not be in it.
    return Check(text.front(), std::vector<std::uint8_t>(text.begin() + 1, text.end()));
}

// Puts the format character first, then the payload, then the check. A payload of 8 bits becomes
// two characters, the second filled up with four zeros, so the whole code has 1 + 2 + 4 = 7
// characters.
std::string Framed(const BitWriter& payload) {
    std::string text(1, kShareCodeFormat);
    const Bits& bits = payload.bits();
    for (std::size_t at = 0; at < bits.size(); at += 6) {
        int value = 0;
        // Positions past the end count as zero; BitReader::atEnd(6) accepts up to five such bits
        // when the code is read.
        for (std::size_t i = at; i < at + 6; ++i) value = (value << 1) | (i < bits.size() ? bits[i] : 0);
        text += kAlphabet[value];
    }
    // Taken before the check characters are appended, since the reader computes it over the text
    // without them.
    const std::uint32_t sum = CheckOfText(text);
    for (int shift = 18; shift >= 0; shift -= 6) text += kAlphabet[(sum >> shift) & 63];
    return text;
}

Problem Refused(std::string why) { return Problem(Problem::About::Nothing, "", "the share code " + why); }

// The answer for contents that pass the check but break a rule of their format. Built once and
// copied into the returned list.
const Problem& Malformed() {
    static const Problem malformed = Refused("is not one this program wrote");
    return malformed;
}

// ---- Format 1, read only ---------------------------------------------------------

struct V1Row {
    // The number the key is known by today. The number stored in a format-1 code is a different
    // one: the row's place in kV1Rows.
    int share;
    ShareForm form;
    // For a Number the value is min plus the bits read; a Choice uses the bit count alone. Other
    // forms leave both at 0.
    int min, bits;
    std::string_view defaultValue;  // JSON
};
// Field widths of a frozen layout: changing one would shift all fields after it. Nine bits allow
// 511 changes, five allow a text of 31 characters.
constexpr int kV1IndexBits = 9, kV1CountBits = 9, kV1TextLengthBits = 5, kV1BindingBits = 7;
// The # operator turns each default into its source text, so true becomes "true" and a quoted
// string keeps its quotes, which makes both readable as JSON. The order of the rows is part of the
// format, because a code names a row by its index.
constexpr V1Row kV1Rows[] = {
#define V1_SWITCH(share, def) {share, ShareForm::Switch, 0, 0, #def},
#define V1_NUMBER(share, min, bits, def) {share, ShareForm::Number, min, bits, #def},
#define V1_TEXT(share, def) {share, ShareForm::Text, 0, 0, #def},
#define V1_CHOICE(share, def, bits) {share, ShareForm::Choice, 0, bits, #def},
#define V1_BINDING(share, def) {share, ShareForm::Binding, 0, 0, #def},
#include "import/share_code_v1.def"
#undef V1_SWITCH
#undef V1_NUMBER
#undef V1_TEXT
#undef V1_CHOICE
#undef V1_BINDING
};

// The name a share number has now; empty when it was retired.
std::string_view NameOf(int share) {
    // Settings and bindings share one numbering, so a number is looked for in both tables.
    if (const SettingDescriptor* d = SettingOfShareNumber(share)) return d->name;
    if (const BindingDescriptor* b = BindingOfShareNumber(share)) return b->name;
    return {};
}

// A format-1 code's settings file: every key of that format with its default,
// the changes read over them.
Problems ReadFormat1(const std::vector<std::uint8_t>& payload, std::string& settingsText) {
    // One value for each row of kV1Rows, at the same index. Starting from the defaults in those
    // rows, and not from today's, keeps the meaning of keys that the code leaves out.
    std::vector<OrderedJson> values;
    for (const V1Row& row : kV1Rows) values.push_back(OrderedJson::parse(row.defaultValue));
    const Bits bits = BitsOf(payload);
    BitReader in(bits);
    const std::optional<std::uint32_t> count = in.get(kV1CountBits);
    if (!count) return {Malformed()};
    std::vector<bool> seen(std::size(kV1Rows));
    for (std::uint32_t n = 0; n < *count; ++n) {
        const std::optional<std::uint32_t> index = in.get(kV1IndexBits);
        // The range is tested before seen is indexed, as nine bits can exceed the table. A row
        // named twice is refused; otherwise a switch would flip back to its default unnoticed.
        if (!index || *index >= std::size(kV1Rows) || seen[*index]) return {Malformed()};
        seen[*index] = true;
        const V1Row& row = kV1Rows[*index];
        OrderedJson& value = values[*index];
        switch (row.form) {
            // No bits follow for a switch: being listed at all means that it differs from its
            // default.
            case ShareForm::Switch: value = !value.get<bool>(); break;
            case ShareForm::Number: {
                const std::optional<std::uint32_t> v = in.get(row.bits);
                if (!v) return {Malformed()};
                value = row.min + static_cast<int>(*v);  // out of range: refused by the reading after
                break;
            }
            case ShareForm::Text: {
                const std::optional<std::uint32_t> length = in.get(kV1TextLengthBits);
                if (!length) return {Malformed()};
                std::string text;
                for (std::uint32_t i = 0; i < *length; ++i) {
                    const std::optional<std::uint32_t> c = in.get(kCharacterBits);
                    if (!c) return {Malformed()};
                    text += static_cast<char>(*c);
                }
                value = text;
                break;
            }
            case ShareForm::Choice: {
                // The format's one choice still has its share number.
                const SettingDescriptor* choice = SettingOfShareNumber(row.share);
                const std::optional<std::uint32_t> v = in.get(row.bits);
                // Entries count from 0 here, while format 2 writes them from 1. An empty text
                // means that the list has no such entry.
                if (!v || !choice || ChoiceEntryText(*choice, static_cast<int>(*v)).empty()) return {Malformed()};
                value = std::string(ChoiceEntryText(*choice, static_cast<int>(*v)));
                break;
            }
            case ShareForm::Binding: {
                // 0: no button; then the buttons and keys of that day, the
                // first 89 entries.
                const std::optional<std::uint32_t> v = in.get(kV1BindingBits);
                // Seven bits reach 127, so 90 to 127 must be refused even if the list has grown
                // since. The stored 1 is entry 0 and 89 is entry 88.
                if (!v || *v > 89) return {Malformed()};
                if (*v == 0) value = nullptr;
                else value = std::string(ButtonEntryText(static_cast<int>(*v) - 1));
                break;
            }
        }
    }
    // Format 1 was packed into bytes, so up to seven zero bits may be left.
    if (!in.atEnd(8)) return {Malformed()};
    OrderedJson doc;
    // Settings format 1, whatever kSettingsFormatVersion is today. The keys still get their
    // present names, and rows whose number was retired drop out. Values are not checked against
    // the settings' rules here; the reader of the resulting text does that.
    doc["padwright"] = 1;
    for (std::size_t i = 0; i < std::size(kV1Rows); ++i)
        if (const std::string_view name = NameOf(kV1Rows[i].share); !name.empty()) doc[std::string(name)] = values[i];
    settingsText = doc.dump(2) + "\n";
    return {};
}

// ---- Format 2 ------------------------------------------------------------------------

ShareForm FormOf(const SettingDescriptor& d) {
    // Bindings have descriptors of their own, so no kind leads to ShareForm::Binding.
    switch (d.kind) {
        case Kind::Switch: return ShareForm::Switch;
        case Kind::Number: return ShareForm::Number;
        case Kind::Text: return ShareForm::Text;
        case Kind::Choice: return ShareForm::Choice;
    }
    return ShareForm::Switch;
}

// The key must name a setting or a binding: the result of FindBinding is used without a test.
int ShareOf(std::string_view key) {
    if (const SettingDescriptor* d = FindSetting(key)) return d->share;
    return FindBinding(key)->share;
}

// A number's default in the code's revision of the defaults, as the
// settings file writes it; nothing when it is today's.
std::optional<OrderedJson> OldDefault(int revision, int share) {
    // The first later change wins, so the list has to run from old to new. With changes in
    // revisions 3 and 5, a code of revision 2 means the value before 3, and a code of revision 3
    // or 4 the value before 5.
    for (const DefaultChange& change : DefaultChanges())
        if (change.revision > revision && change.share == share) return OrderedJson::parse(change.oldValue);
    return std::nullopt;
}

int DefaultNumber(int revision, const SettingDescriptor& d) {
    if (std::optional<OrderedJson> old = OldDefault(revision, d.share)) return old->get<int>();
    return d.defaultNumber;
}

// Bounds the reader's multiplication too: a folded number below 2^31 gives a distance below 2^30,
// and that times 10^9 still fits a long long.
constexpr int kMostDecimalZeros = 9;

// A number as its distance from the default: the decimal zeros it ends in
// (one bit each, then a stop), the rest folded to a number from 1 (0 is
// 1, 1 is 2, -1 is 3, 2 is 4, ...).
void PutNumber(BitWriter& out, long long distance) {
    // A distance of -300 ends in two zeros and leaves -3, folded to 7: the bits 110, then 01111.
    // Distance 0 takes two bits, 0 and 1; without the test for 0 it would count nine zeros, since
    // 0 divides by ten forever. What is left after the zeros must stay below 2^30 in size, or
    // getDelta refuses the folded number.
    int zeros = 0;
    while (distance != 0 && distance % 10 == 0 && zeros < kMostDecimalZeros) {
        distance /= 10;
        ++zeros;
    }
    for (int i = 0; i < zeros; ++i) out.put(1, 1);
    out.put(0, 1);
    out.putDelta(static_cast<std::uint32_t>(distance > 0 ? 2 * distance : -2 * distance + 1));
}

std::optional<long long> GetNumber(BitReader& in) {
    int zeros = 0;
    for (;;) {
        const std::optional<std::uint32_t> bit = in.get(1);
        if (!bit) return std::nullopt;
        if (!*bit) break;
        if (++zeros > kMostDecimalZeros) return std::nullopt;
    }
    const std::optional<std::uint32_t> folded = in.getDelta();
    if (!folded) return std::nullopt;
    // Odd numbers are zero or negative: 7 gives -(7 - 1) / 2 = -3, which two zeros make -300
    // again, and 1 gives 0. Even ones are halved.
    long long distance = *folded % 2 ? -(static_cast<long long>(*folded) - 1) / 2 : static_cast<long long>(*folded) / 2;
    for (int i = 0; i < zeros; ++i) distance *= 10;
    return distance;
}

// A text: its length, then a bit for how its characters go: seven bits
// each, or six from the letters, digits and blank with the rest escaped (a
// name in fewer bits). Characters are bytes; the settings refuse any but
// printable ASCII.
constexpr std::string_view kNameCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
// kNameCharacters has 63 characters, places 0 to 62, which leaves 63 as the one free 6-bit value.
// A further character there would collide with it.
constexpr std::uint32_t kEscape = 63;

void PutText(BitWriter& out, std::string_view text) {
    std::size_t escaped = 0;
    for (char c : text) escaped += kNameCharacters.find(c) == std::string_view::npos;
    // An escaped character costs 6 + 7 = 13 bits, so the short form pays off only with more than
    // seven characters for each escaped one. Eight with one escape take 55 bits against 56; seven
    // with one tie at 49 and go out as plain seven-bit characters.
    const bool short6 = 6 * text.size() + 7 * escaped < 7 * text.size();
    out.putDelta(static_cast<std::uint32_t>(text.size()) + 1);
    out.put(short6 ? 1 : 0, 1);
    for (char c : text) {
        const std::size_t at = kNameCharacters.find(c);
        if (short6 && at != std::string_view::npos) {
            out.put(static_cast<std::uint32_t>(at), 6);
            continue;
        }
        if (short6) out.put(kEscape, 6);
        out.put(static_cast<unsigned char>(c) & 0x7f, kCharacterBits);
    }
}

std::optional<std::string> GetText(BitReader& in) {
    const std::optional<std::uint32_t> length = in.getDelta();
    const std::optional<std::uint32_t> short6 = in.get(1);
    // getDelta gives at least 1, so the subtraction cannot wrap. The limit turns away an absurd
    // length before any character is read.
    if (!length || !short6 || *length - 1 > kShareCodeLimit) return std::nullopt;
    std::string text;
    for (std::uint32_t i = 1; i < *length; ++i) {
        std::optional<std::uint32_t> c = *short6 ? in.get(6) : in.get(kCharacterBits);
        if (c && *short6 && *c != kEscape) {
            // Any 6-bit value other than the escape is a valid place in kNameCharacters, so the
            // index needs no test.
            text += kNameCharacters[*c];
            continue;
        }
        if (c && *short6) c = in.get(kCharacterBits);
        if (!c) return std::nullopt;
        text += static_cast<char>(*c);
    }
    return text;
}

// Writes one key's value; false when the format cannot hold it.
bool PutValue(BitWriter& out, std::string_view key, const OrderedJson& value) {
    // A binding is 1 for no button, otherwise its entry number plus 2. GetValue takes off the same
    // amounts, so the two functions must change together.
    if (FindBinding(key)) {
        if (value.is_null()) {
            out.putDelta(1);
            return true;
        }
        const int entry = ButtonEntryNumber(value.get<std::string>());
        if (entry < 0) return false;
        out.putDelta(static_cast<std::uint32_t>(entry) + 2);
        return true;
    }
    const SettingDescriptor& d = *FindSetting(key);
    switch (FormOf(d)) {
        // The value itself is written, not just the fact of a change, because ShareCode may write
        // keys that stand at their default.
        case ShareForm::Switch: out.put(value.get<bool>() ? 1 : 0, 1); return true;
        // Measured from the defaults of the revision that WriteFormat2 puts at the head of the
        // code; the reader adds the default of that same revision.
        case ShareForm::Number: PutNumber(out, value.get<long long>() - DefaultNumber(ShareRevision(), d)); return true;
        case ShareForm::Text: PutText(out, value.get<std::string>()); return true;
        case ShareForm::Choice: {
            const int entry = ChoiceEntryNumber(d, value.get<std::string>());
            if (entry < 0) return false;
            out.putDelta(static_cast<std::uint32_t>(entry) + 1);
            return true;
        }
        case ShareForm::Binding: return false;
    }
    return false;
}

// Reads one value of a form; for a number, its distance from `defaultNumber`;
// for a choice, one of the entries of `choice` (any entry when it was retired
// and is null).
std::optional<OrderedJson> GetValue(BitReader& in, ShareForm form, int defaultNumber,
                                    const SettingDescriptor* choice = nullptr) {
    switch (form) {
        case ShareForm::Switch: {
            const std::optional<std::uint32_t> bit = in.get(1);
            if (!bit) return std::nullopt;
            return OrderedJson(*bit == 1);
        }
        case ShareForm::Number: {
            const std::optional<long long> distance = GetNumber(in);
            if (!distance) return std::nullopt;
            return OrderedJson(defaultNumber + *distance);  // out of range: refused by the reading after
        }
        case ShareForm::Text: {
            std::optional<std::string> text = GetText(in);
            if (!text) return std::nullopt;
            return OrderedJson(std::move(*text));
        }
        case ShareForm::Choice: {
            const std::optional<std::uint32_t> entry = in.getDelta();
            if (!entry) return std::nullopt;
            // Null inside a filled optional means read and of no use, unlike the empty optional
            // for a failure. ReadFormat2 needs a retired value's bits consumed, as the next key
            // starts right after them.
            if (!choice) return OrderedJson(nullptr);
            const std::string_view text = ChoiceEntryText(*choice, static_cast<int>(*entry) - 1);
            if (text.empty()) return std::nullopt;
            return OrderedJson(std::string(text));
        }
        case ShareForm::Binding: {
            const std::optional<std::uint32_t> entry = in.getDelta();
            if (!entry) return std::nullopt;
            if (*entry == 1) return OrderedJson(nullptr);
            if (ButtonEntryText(static_cast<int>(*entry) - 2).empty()) return std::nullopt;
            return OrderedJson(std::string(ButtonEntryText(static_cast<int>(*entry) - 2)));
        }
    }
    return std::nullopt;
}

// The code of these keys with their values; nothing when a value does not fit.
std::optional<std::string> WriteFormat2(std::vector<std::pair<std::string, OrderedJson>> keys) {
    // Keys go out as gaps between share numbers, which must be at least 1, hence the sort: numbers
    // 3, 4 and 9 are written as 3, 1, 5.
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return ShareOf(a.first) < ShareOf(b.first); });
    BitWriter out;
    out.putDelta(static_cast<std::uint32_t>(ShareRevision()) + 1);
    out.putDelta(static_cast<std::uint32_t>(keys.size()) + 1);
    int last = 0;
    for (const auto& [key, value] : keys) {
        const int share = ShareOf(key);
        out.putDelta(static_cast<std::uint32_t>(share - last));
        last = share;
        if (!PutValue(out, key, value)) return std::nullopt;
    }
    return Framed(out);
}

// A binding's entry as `xbox` gives it: a PlayStation button becomes the
// Xbox button at its place.
OrderedJson OnController(const OrderedJson& entry, bool xbox) {
    // No button (null) stays as it is, and so does an entry that Ps4Index does not find.
    if (!xbox || !entry.is_string()) return entry;
    const int at = Ps4Index(entry.get<std::string>());
    return at == kNoSelection ? entry : OrderedJson(std::string(kXb1Buttons[at]));
}

Problems ReadFormat2(const Bits& payload, std::string& settingsText) {
    BitReader in(payload);
    const std::optional<std::uint32_t> revisionPlusOne = in.getDelta();
    const std::optional<std::uint32_t> countPlusOne = in.getDelta();
    if (!revisionPlusOne || !countPlusOne) return {Malformed()};
    const int revision = static_cast<int>(*revisionPlusOne) - 1;
    // Tested before any value is read, because distances and left-out keys mean nothing without
    // the defaults of that revision.
    if (revision > ShareRevision())
        return {Refused("was made by a newer Padwright, whose defaults this one does not know")};
    const std::uint32_t count = *countPlusOne - 1;
    if (count > static_cast<std::uint32_t>(NextShareNumber())) return {Malformed()};
    std::unordered_map<std::string_view, OrderedJson> values;
    long long share = 0;
    for (std::uint32_t n = 0; n < count; ++n) {
        const std::optional<std::uint32_t> gap = in.getDelta();
        if (!gap) return {Malformed()};
        // A gap is at least 1, so the numbers rise and no key can come twice.
        share += *gap;
        // The form of an unknown number is unknown, and with it the length of its value, so it
        // cannot be skipped and the whole code is refused.
        if (share >= NextShareNumber() && !RetiredShareForm(static_cast<int>(share)))
            return {Refused("holds settings this Padwright does not have; it was made by a newer one")};
        const int number = static_cast<int>(share);
        if (const SettingDescriptor* d = SettingOfShareNumber(number)) {
            // Asked for numbers alone: the old default of another kind need not be JSON that
            // converts to an int.
            const int defaultNumber = d->kind == Kind::Number ? DefaultNumber(revision, *d) : 0;
            std::optional<OrderedJson> value = GetValue(in, FormOf(*d), defaultNumber, d);
            if (!value) return {Malformed()};
            values[d->name] = std::move(*value);
        } else if (const BindingDescriptor* b = BindingOfShareNumber(number)) {
            if (!IsReadByGenerator(*b)) return {Malformed()};
            std::optional<OrderedJson> value = GetValue(in, ShareForm::Binding, 0);
            if (!value) return {Malformed()};
            values[b->name] = std::move(*value);
        } else if (const std::optional<ShareForm> form = RetiredShareForm(number)) {
            if (!GetValue(in, *form, 0)) return {Malformed()};  // a setting no longer there
        } else {
            return {Malformed()};
        }
    }
    if (!in.atEnd(6)) return {Malformed()};

    // Defaults changed since the code was made: the code meant the old ones.
    const auto xbox = values.find("ledXbox");
    const bool onXbox = xbox != values.end() && xbox->second.is_boolean() && xbox->second.get<bool>();
    for (const DefaultChange& change : DefaultChanges()) {
        const std::string_view name = NameOf(change.share);
        // A key that the code holds keeps its value. The count test also makes the first change
        // after the code's revision win when a key changed more than once, as in OldDefault.
        if (change.revision <= revision || name.empty() || values.count(name)) continue;
        const OrderedJson old = OrderedJson::parse(change.oldValue);
        values[name] = FindBinding(name) ? OnController(old, onXbox) : old;
    }
    if (xbox != values.end() && xbox->second.is_boolean()) values["ledPS"] = !xbox->second.get<bool>();

    OrderedJson doc;
    doc["padwright"] = kSettingsFormatVersion;
    for (std::string_view key : KeysInApplyOrder())
        if (const auto it = values.find(key); it != values.end()) doc[std::string(key)] = it->second;
    Settings opened;
    // Reading the document here applies the settings' own rules, and writing the result out again
    // gives the text of the state as opened. Nothing is assigned to settingsText until that
    // succeeds.
    if (!LoadSettingsText(doc.dump(), opened).empty()) return {Malformed()};
    settingsText = WriteSettingsText(opened);
    return {};
}

}  // namespace

std::string ShareCode(const Settings& s) {
    // The keys a player sets to get here from the defaults.
    Settings reached;
    // Moves `reached` from the defaults toward the wanted state and lists the keys set on the way.
    // Their values are JSON text, parsed here for PutValue.
    const Steps steps = StepToward(reached, s);
    std::vector<std::pair<std::string, OrderedJson>> keys;
    for (const KeyStep& step : steps.set) keys.emplace_back(step.key, OrderedJson::parse(step.value));
    std::optional<std::string> code;
    if (reached == s && steps.notTaken.empty()) code = WriteFormat2(keys);
    // Should the rules ever not lead there, every key is written.
    Settings back;
    // The finished code is read back and must give the same state. `!code` has to come first,
    // since the next test looks into it.
    if (!code || !LoadShareCode(*code, back).empty() || !(back == s)) {
        keys.clear();
        for (std::string_view key : KeysInApplyOrder())
            keys.emplace_back(std::string(key), OrderedJson::parse(KeyValueText(s, key)));
        code = WriteFormat2(keys);
    }
    // If even the full list cannot be written, the result is the bare format character, which
    // ShareCodeSettingsText refuses as too short.
    return code.value_or(std::string(1, kShareCodeFormat));
}

// Returns a view into the caller's text, which must stay alive. The last "#code=" counts, so
// "look: x#code=2AB" gives "2AB". Nothing but blanks gives an empty view, refused later as an
// empty code.
std::string_view TrimShareCode(std::string_view pasted) {
    const std::size_t first = pasted.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    pasted = pasted.substr(first, pasted.find_last_not_of(" \t\r\n") - first + 1);
    if (const std::size_t at = pasted.rfind("#code="); at != std::string_view::npos) pasted.remove_prefix(at + 6);
    return pasted;
}

// Expects a code already trimmed. The format is looked at before the length and the check, so that
// a code from a newer format is reported as such and not as damaged.
Problems ShareCodeSettingsText(std::string_view code, std::string& settingsText) {
    if (code.empty()) return {Refused("is empty")};
    if (code.size() > kShareCodeLimit) return {Refused("is far longer than any share code")};
    const char format = code.front();
    if (format > kShareCodeFormat && format <= '9')
        return {Refused("is of format " + std::string(1, format) +
                        ", from a newer Padwright; this one reads share codes of formats " +
                        std::string(1, kOldestShareCodeFormat) + " to " + std::string(1, kShareCodeFormat))};
    if (format < kOldestShareCodeFormat || format > kShareCodeFormat)
        return {Refused("does not start as a share code does")};
    if (code.size() < 1 + kCheckCharacters) return {Refused("is too short; part of it is missing")};
    const Problem damaged = Refused("holds characters or an end that no share code has; it was damaged when copied");
    const Problem failed = Refused("fails its check; it was damaged or cut short when copied");
    // A sound check on a code this program did not write still has its
    // contents checked: nothing is read wrong.
    if (format == '1') {
        // Payload and check were encoded apart, each starting on a fresh character, so they are
        // decoded apart. Format 1 takes its check over the decoded bytes, format 2 over the
        // characters.
        const std::optional<std::vector<std::uint8_t>> payload = Decode(code.substr(1, code.size() - 1 - kCheckCharacters));
        const std::optional<std::vector<std::uint8_t>> check = Decode(code.substr(code.size() - kCheckCharacters));
        if (!payload || !check || check->size() != 3) return {damaged};
        const std::uint32_t sum = Check(format, *payload);
        if ((*check)[0] != ((sum >> 16) & 0xFF) || (*check)[1] != ((sum >> 8) & 0xFF) || (*check)[2] != (sum & 0xFF))
            return {failed};
        return ReadFormat1(*payload, settingsText);
    }
    Bits payload;
    std::uint32_t check = 0;
    for (std::size_t i = 1; i < code.size(); ++i) {
        const std::size_t value = kAlphabet.find(code[i]);
        if (value == std::string_view::npos) return {damaged};
        // The last four characters are the check: in a code of 12, places 1 to 7 are payload and 8
        // to 11 check. Both are gathered highest bit first, as Framed wrote them.
        if (i + kCheckCharacters < code.size())
            for (int bit = 5; bit >= 0; --bit) payload.push_back((value >> bit) & 1);
        else
            check = (check << 6) | static_cast<std::uint32_t>(value);
    }
    if (check != CheckOfText(code.substr(0, code.size() - kCheckCharacters))) return {failed};
    return ReadFormat2(payload, settingsText);
}

Problems LoadShareCode(std::string_view code, Settings& out) {
    std::string text;
    // A refused code returns here, before `out` is handed to anything.
    if (Problems p = ShareCodeSettingsText(TrimShareCode(code), text); !p.empty()) return p;
    return LoadSettingsText(text, out);
}

}  // namespace padwright
