/*
 * Turns a state into one line of text and back by comparing it with the defaults key by key and
 * packing the differences as a run of bits. Writing goes from the settings text through BitWriter
 * and Encode; reading goes back through Decode and BitReader and ends in a complete settings text,
 * which LoadShareCode hands to the ordinary settings reader. Both directions take the key order
 * from Defaults and the field widths from FormOf. The bits carry no field names or separators, so
 * a change to the order, a width or the vocabulary changes what codes already handed out mean.
 */
#include "import/share_code.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace padwright {
namespace {

using OrderedJson = nlohmann::ordered_json;

// A character's position is the six-bit value it stands for, so the order is part of the format:
// 'A' is 0, 'a' is 26, '_' is 63.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// Nine bits reach places 0 to 511; a settings file with more than 512 keys would need a wider
// field.
constexpr int kIndexBits = 9;    // a key's place in the settings file
constexpr int kCountBits = 9;    // how many keys changed
constexpr int kTextLengthBits = 5;
constexpr int kCharacterBits = 7;  // printable ASCII
constexpr int kCheckCharacters = 4;  // 24 bits of check

// Every value a binding can hold: the controllers' buttons, then the keys.
std::vector<std::string_view> BindingVocabulary() {
    // The order is part of the format, because a code stores a name's position. New names keep old
    // codes readable only when they go after the last keyboard key.
    std::vector<std::string_view> all(kPs4Buttons.begin(), kPs4Buttons.end());
    all.insert(all.end(), kXb1Buttons.begin(), kXb1Buttons.end());
    all.insert(all.end(), kKeyboardKeys.begin(), kKeyboardKeys.end());
    return all;
}
// Seven bits hold 0 to 127, and 0 means no button, so the vocabulary may have at most 127 names.
constexpr int kBindingBits = 7;

// The fewest bits that can hold each value from 0 to `range`. For 50 it passes 32 and stops at 64,
// giving 6; for 0 it gives no bits at all, and such a field takes no room in the code.
int BitsFor(long long range) {
    int bits = 0;
    while ((1LL << bits) <= range) ++bits;
    return bits;
}

// The settings file of the defaults: its keys in order, each with its value.
const OrderedJson& Defaults() {
    // Parsed once and kept, since both directions walk it. The "padwright" entry is the file's
    // format version, not a setting, so it goes before places are counted.
    static const OrderedJson defaults = [] {
        OrderedJson doc = OrderedJson::parse(WriteSettingsText(Settings{}));
        doc.erase("padwright");
        return doc;
    }();
    return defaults;
}

// Appends fields with the highest bit first and no gaps between them. A fresh byte starts as zero,
// so bits not yet used at the end stay zero: put(5, 3) alone leaves 1010 0000. Bits of `value`
// above the given width are dropped silently.
class BitWriter {
public:
    void put(std::uint32_t value, int bits) {
        for (int i = bits - 1; i >= 0; --i) {
            if (used_ % 8 == 0) bytes_.push_back(0);
            if ((value >> i) & 1) bytes_.back() |= static_cast<std::uint8_t>(0x80 >> (used_ % 8));
            ++used_;
        }
    }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t used_ = 0;
};

// Reads back what BitWriter wrote, given the same widths in the same order. It keeps a reference,
// so the bytes must outlive it.
class BitReader {
public:
    explicit BitReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    std::optional<std::uint32_t> get(int bits) {
        std::uint32_t value = 0;
        for (int i = 0; i < bits; ++i) {
            // Running out in the middle of a field yields nothing instead of a short value, which
            // lets the caller tell a cut payload from a zero.
            if (at_ >= bytes_.size() * 8) return std::nullopt;
            value = (value << 1) | ((bytes_[at_ / 8] >> (7 - at_ % 8)) & 1);
            ++at_;
        }
        return value;
    }
    // Only the zero bits that fill the last byte are left.
    bool atEnd() const {
        // Eight or more bits left would be a whole byte that no field asked for.
        if (bytes_.size() * 8 - at_ >= 8) return false;
        for (std::size_t i = at_; i < bytes_.size() * 8; ++i)
            if ((bytes_[i / 8] >> (7 - i % 8)) & 1) return false;
        return true;
    }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_ = 0;
};

// FNV-1a over the version and then the payload, so the same bytes under another version give
// another sum. The top byte is folded into the lowest before the cut to 24 bits, so that it still
// counts.
std::uint32_t Check(char version, const std::vector<std::uint8_t>& bytes) {
    std::uint32_t h = 2166136261u;
    auto mix = [&](std::uint8_t b) { h = (h ^ b) * 16777619u; };
    mix(static_cast<std::uint8_t>(version));
    for (std::uint8_t b : bytes) mix(b);
    return (h ^ (h >> 24)) & 0xFFFFFF;
}

// Three bytes become four characters. A shorter end is filled with zero bits and gets no '='
// signs: the single byte 0xFF gives '_' (63), then the two bits left, shifted up to 48, give 'w'.
// Old bits pushed out of the top of `buffer` do no harm, as only the low ones are read.
std::string Encode(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (std::uint8_t b : bytes) {
        buffer = (buffer << 8) | b;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            text += kAlphabet[(buffer >> bits) & 63];
        }
    }
    if (bits > 0) text += kAlphabet[(buffer << (6 - bits)) & 63];
    return text;
}

// The reverse of Encode, accepting one spelling for each byte sequence: "_w" is 0xFF, while "_x"
// is refused for a set bit in its padding. A lone character at the end leaves six bits over, which
// no byte sequence produces.
std::optional<std::vector<std::uint8_t>> Decode(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        const std::size_t value = kAlphabet.find(c);
        if (value == std::string_view::npos) return std::nullopt;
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

// How a key's value is written: its kind and range.
struct KeyForm {
    enum class Of { Switch, Number, Text, Choice, Binding } of;
    int min = 0, bits = 0;
};
// The single source of field widths for writer and reader. The key must name a binding or a
// setting, since the result of FindSetting is used without a test.
KeyForm FormOf(const std::string& key) {
    if (FindBinding(key)) return {KeyForm::Of::Binding, 0, kBindingBits};
    const SettingDescriptor& d = *FindSetting(key);
    switch (d.kind) {
        case Kind::Switch: return {KeyForm::Of::Switch};
        case Kind::Number: return {KeyForm::Of::Number, d.min, BitsFor(d.max - d.min)};
        case Kind::Text: return {KeyForm::Of::Text};
        case Kind::Choice: return {KeyForm::Of::Choice, 0, BitsFor(kSaverTypes.size() - 1)};
    }
    return {KeyForm::Of::Switch};
}

Problem Refused(std::string why) { return Problem(Problem::About::Nothing, "", "the share code " + why); }

}  // namespace

// Writes the number of changes, then each one's place and value. The defaults themselves are nine
// zero bits, so the code is '1', "AAA" and four characters of check, eight in all.
std::string ShareCode(const Settings& s) {
    OrderedJson now = OrderedJson::parse(WriteSettingsText(s));
    now.erase("padwright");
    const OrderedJson& defaults = Defaults();
    static const std::vector<std::string_view> vocabulary = BindingVocabulary();
    BitWriter out;
    std::vector<std::pair<int, std::string>> changed;
    int index = 0;
    for (auto it = defaults.begin(); it != defaults.end(); ++it, ++index)
        if (now[it.key()] != it.value()) changed.emplace_back(index, it.key());
    out.put(static_cast<std::uint32_t>(changed.size()), kCountBits);
    for (const auto& [at, key] : changed) {
        out.put(static_cast<std::uint32_t>(at), kIndexBits);
        const OrderedJson& value = now[key];
        const KeyForm form = FormOf(key);
        switch (form.of) {
            case KeyForm::Of::Switch: break;  // a change of a switch is its other value
            case KeyForm::Of::Number: out.put(static_cast<std::uint32_t>(value.get<int>() - form.min), form.bits); break;
            case KeyForm::Of::Text: {
                const std::string text = value.get<std::string>();
                out.put(static_cast<std::uint32_t>(text.size()), kTextLengthBits);
                // The length was written first because the text has no end mark; its five bits
                // allow for 31 characters.
                for (char c : text) out.put(static_cast<std::uint32_t>(c), kCharacterBits);
                break;
            }
            case KeyForm::Of::Choice: {
                const std::string entry = value.get<std::string>();
                std::uint32_t i = 0;
                while (i < kSaverTypes.size() && kSaverTypes[i] != entry) ++i;
                out.put(i, form.bits);
                break;
            }
            case KeyForm::Of::Binding: {
                std::uint32_t i = 0;  // 0: no button
                if (value.is_string()) {
                    const std::string entry = value.get<std::string>();
                    while (i < vocabulary.size() && vocabulary[i] != entry) ++i;
                    // Moves past 0, which is kept for no button: the first name in the vocabulary
                    // is written as 1.
                    ++i;
                }
                out.put(i, kBindingBits);
                break;
            }
        }
    }
    const std::string payload = Encode(out.bytes());
    std::vector<std::uint8_t> check(3);
    const std::uint32_t sum = Check(kShareCodeVersion, out.bytes());
    check = {static_cast<std::uint8_t>(sum >> 16), static_cast<std::uint8_t>(sum >> 8), static_cast<std::uint8_t>(sum)};
    return std::string(1, kShareCodeVersion) + payload + Encode(check);
}

std::string_view TrimShareCode(std::string_view pasted) {
    const std::size_t first = pasted.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    pasted = pasted.substr(first, pasted.find_last_not_of(" \t\r\n") - first + 1);
    // Takes the last "#code=", so whatever a link holds before it is dropped; 6 is the length of
    // that mark.
    if (const std::size_t at = pasted.rfind("#code="); at != std::string_view::npos) pasted.remove_prefix(at + 6);
    return pasted;
}

// The steps run from cheap to costly, and the check is compared before any field is read.
// `settingsText` is written only at the very end, so a refusal leaves it as it was.
Problems ShareCodeSettingsText(std::string_view code, std::string& settingsText) {
    if (code.empty()) return {Refused("is empty")};
    if (code.size() > kShareCodeLimit) return {Refused("is far longer than any share code")};
    if (code.front() != kShareCodeVersion)
        return {Refused(code.front() >= '2' && code.front() <= '9'
                            ? "comes from a newer Padwright; this one reads codes of version 1"
                            : "does not start as a share code does")};
    if (code.size() < 1 + kCheckCharacters) return {Refused("is too short; part of it is missing")};
    const std::optional<std::vector<std::uint8_t>> payload = Decode(code.substr(1, code.size() - 1 - kCheckCharacters));
    const std::optional<std::vector<std::uint8_t>> check = Decode(code.substr(code.size() - kCheckCharacters));
    if (!payload || !check || check->size() != 3)
        return {Refused("holds characters or an end that no share code has; it was damaged when copied")};
    const std::uint32_t sum = Check(kShareCodeVersion, *payload);
    if ((*check)[0] != ((sum >> 16) & 0xFF) || (*check)[1] != ((sum >> 8) & 0xFF) || (*check)[2] != (sum & 0xFF))
        return {Refused("fails its check; it was damaged or cut short when copied")};

    // A sound check on a code this program did not write still has its
    // contents checked: nothing is read wrong.
    static const std::vector<std::string_view> vocabulary = BindingVocabulary();
    const Problem malformed = Refused("is not one this program wrote");
    OrderedJson doc;
    doc["padwright"] = kSettingsFormatVersion;
    for (auto it = Defaults().begin(); it != Defaults().end(); ++it) doc[it.key()] = it.value();
    std::vector<std::string> keys;
    for (auto it = Defaults().begin(); it != Defaults().end(); ++it) keys.push_back(it.key());
    BitReader in(*payload);
    const std::optional<std::uint32_t> count = in.get(kCountBits);
    if (!count) return {malformed};
    std::vector<bool> seen(keys.size());
    for (std::uint32_t n = 0; n < *count; ++n) {
        const std::optional<std::uint32_t> index = in.get(kIndexBits);
        // Nine bits can name places past the last key, and a key given twice would let the later
        // value replace the earlier one.
        if (!index || *index >= keys.size() || seen[*index]) return {malformed};
        seen[*index] = true;
        const std::string& key = keys[*index];
        const KeyForm form = FormOf(key);
        switch (form.of) {
            // Flips the default, not the value in `doc`; a switch has no bits of its own.
            case KeyForm::Of::Switch: doc[key] = !Defaults()[key].get<bool>(); break;
            case KeyForm::Of::Number: {
                const std::optional<std::uint32_t> v = in.get(form.bits);
                if (!v) return {malformed};
                doc[key] = form.min + static_cast<int>(*v);  // out of range: refused by the reading below
                break;
            }
            case KeyForm::Of::Text: {
                const std::optional<std::uint32_t> length = in.get(kTextLengthBits);
                if (!length) return {malformed};
                std::string text;
                for (std::uint32_t i = 0; i < *length; ++i) {
                    const std::optional<std::uint32_t> c = in.get(kCharacterBits);
                    if (!c) return {malformed};
                    text += static_cast<char>(*c);
                }
                doc[key] = text;
                break;
            }
            case KeyForm::Of::Choice: {
                const std::optional<std::uint32_t> v = in.get(form.bits);
                // The width is rounded up to whole bits, so it may hold numbers past the end of
                // the list.
                if (!v || *v >= kSaverTypes.size()) return {malformed};
                doc[key] = std::string(kSaverTypes[*v]);
                break;
            }
            case KeyForm::Of::Binding: {
                const std::optional<std::uint32_t> v = in.get(kBindingBits);
                if (!v || *v > vocabulary.size()) return {malformed};
                if (*v == 0) doc[key] = nullptr;
                else doc[key] = std::string(vocabulary[*v - 1]);
                break;
            }
        }
    }
    // Catches a payload that goes on after its last counted change.
    if (!in.atEnd()) return {malformed};
    settingsText = doc.dump(2) + "\n";
    return {};
}

// The text from the code is read under the same limits as a settings file, which is where a number
// past its maximum is caught: with a range of 1 to 50, six bits can still say 64.
Problems LoadShareCode(std::string_view code, Settings& out) {
    std::string text;
    if (Problems p = ShareCodeSettingsText(TrimShareCode(code), text); !p.empty()) return p;
    return LoadSettingsText(text, out);
}

}  // namespace padwright
