/*
 * Makes the time and date texts of a script's header from a moment and the locale's patterns. For
 * the time, the pattern is spelled out and searched for its hour, minute, second and day-half
 * mark; what that shows of the style goes to FormatClockTime. The date comes ready from the caller
 * and is only converted and checked. Whatever cannot be read or fails ClockTextProblem falls back
 * to the C locale's form, each text on its own.
 */
#include "generator/clock_texts.h"

#include <cctype>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/platform.h"
#include "text/message_text.h"

namespace padwright {
namespace {

// One conversion of a time or date pattern: "%H", "%-I", "%OM", ...
struct Conversion {
    char letter;
    // A view into the pattern, so the pattern must outlive the conversion and stay unchanged.
    std::string_view flags;
    std::size_t start, end;  // its bytes in the pattern
};

// Reads flags, then a width, then an E or O, then the letter: "%-I" at the start gives letter I,
// flags "-", start 0 and end 3. "%%" counts as one conversion, so its second sign does not start
// another. A conversion cut off by the pattern's end is left out.
std::vector<Conversion> Conversions(std::string_view pattern) {
    std::vector<Conversion> found;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') continue;
        std::size_t j = i + 1;
        const std::size_t flagsAt = j;
        while (j < pattern.size() && std::string_view("_-0^#").find(pattern[j]) != std::string_view::npos) ++j;
        const std::string_view flags = pattern.substr(flagsAt, j - flagsAt);
        while (j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j]))) ++j;
        if (j < pattern.size() && (pattern[j] == 'E' || pattern[j] == 'O')) ++j;
        if (j >= pattern.size()) break;
        found.push_back({pattern[j], flags, i, j + 1});
        i = j;
    }
    return found;
}

// The pattern with the conversions that stand for others spelled out.
std::string Expanded(std::string pattern, const std::string& twelveHour) {
    // One replacement a pass, since it shifts the offsets and breaks the views of the conversions
    // found. A second pass resolves a "%T" that came in with the locale's twelve-hour form. The
    // limit of three ends the loop when that form holds "%r" itself.
    for (int pass = 0; pass < 3; ++pass) {
        bool changed = false;
        for (const Conversion& c : Conversions(pattern)) {
            const char* with = c.letter == 'T'   ? "%H:%M:%S"
                               : c.letter == 'R' ? "%H:%M"
                               : c.letter == 'r' ? (twelveHour.empty() ? "%I:%M:%S %p" : twelveHour.c_str())
                                                 : nullptr;
            if (!with) continue;
            pattern.replace(c.start, c.end - c.start, with);
            changed = true;
            break;
        }
        if (!changed) break;
    }
    return pattern;
}

bool IsUtf8Name(std::string codeset) {
    for (char& c : codeset) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return codeset == "UTF-8" || codeset == "UTF8";
}

// The locale's text as UTF-8; nothing when it cannot be converted.
std::optional<std::string> ToUtf8(const std::string& text, const std::string& codeset) {
    // Pure ASCII passes as it is, whatever the codeset's name.
    bool ascii = true;
    for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) return text;
    if (IsUtf8Name(codeset) || codeset.empty()) {
        // Text said to be UTF-8, or of no named codeset, is decoded once to prove it; one bad byte
        // gives nothing, and the caller then takes the C form.
        for (std::string_view rest = text; !rest.empty();) {
            const auto c = DecodeUtf8(rest);
            if (!c) return std::nullopt;
            rest.remove_prefix(c->length);
        }
        return text;
    }
    return platform::LocaleTextToUtf8(text, codeset);
}

std::string TwoDigits(int n) { return std::string(1, char('0' + n / 10 % 10)) + char('0' + n % 10); }

// The C locale's forms: "%H:%M:%S" and "%m/%d/%y".
std::string CTime(const std::tm& t) { return TwoDigits(t.tm_hour) + ":" + TwoDigits(t.tm_min) + ":" + TwoDigits(t.tm_sec); }
std::string CDate(const std::tm& t) {
    // tm_mon counts from 0 and tm_year from 1900: a tm_year of 124 is 2024 and gives "24".
    return TwoDigits(t.tm_mon + 1) + "/" + TwoDigits(t.tm_mday) + "/" + TwoDigits((t.tm_year + 1900) % 100);
}

// A separator the script can hold as it stands: a few blanks or punctuation.
bool IsPlainSeparator(std::string_view s) {
    // One to three bytes. Letters fail, as in a pattern that writes "h" after the hour, and so
    // does a percent sign.
    if (s.empty() || s.size() > 3) return false;
    for (char c : s)
        if (!(c == ' ' || (std::ispunct(static_cast<unsigned char>(c)) && c != '%'))) return false;
    return true;
}

std::string TimeText(const std::tm& t, const ClockFormats& f) {
    const std::string pattern = Expanded(f.time, f.timeAmPm);
    const std::vector<Conversion> conversions = Conversions(pattern);
    const Conversion *hour = nullptr, *minute = nullptr, *second = nullptr, *designator = nullptr;
    for (const Conversion& c : conversions) {
        // The first conversion of each kind wins. The pointers lead into `conversions`, which must
        // not change from here on.
        if (!hour && std::string_view("HkIl").find(c.letter) != std::string_view::npos) hour = &c;
        else if (!minute && c.letter == 'M') minute = &c;
        else if (!second && c.letter == 'S') second = &c;
        else if (!designator && (c.letter == 'p' || c.letter == 'P')) designator = &c;
    }
    // The separator is cut from between hour and minute, so both must be there in this order.
    // Seconds may be absent: the text shows them anyway.
    if (!hour || !minute || minute->start < hour->end) return CTime(t);

    std::string separator = pattern.substr(hour->end, minute->start - hour->end);
    // One separator serves both gaps. "%H.%M.%S" keeps its dot, while "%H:%M.%S" has two different
    // ones and gets the colon below.
    if (second && second->start >= minute->end &&
        pattern.compare(minute->end, second->start - minute->end, separator) != 0)
        separator.clear();
    if (!IsPlainSeparator(separator)) separator = ":";

    const bool twelve = hour->letter == 'I' || hour->letter == 'l';
    bool leadingZero = hour->letter == 'H' || hour->letter == 'I';
    // Flags outrank the letter's habit: "%-I" shows 9 as "9", "%0l" as "09". The zero is looked at
    // last and wins when both kinds stand there.
    if (hour->flags.find_first_of("-_") != std::string_view::npos) leadingZero = false;
    if (hour->flags.find('0') != std::string_view::npos) leadingZero = true;

    std::string mark;
    if (twelve) {
        const std::optional<std::string> text = ToUtf8(t.tm_hour < 12 ? f.am : f.pm, f.codeset);
        // An empty mark is allowed, as some locales have none. One that cannot be converted or
        // holds a blank sends the whole time to the C form.
        if (!text || (!text->empty() && !ClockTextProblem(*text).empty()) || text->find(' ') != std::string::npos) return CTime(t);
        mark = *text;
    }
    const bool markFirst = designator && designator->start < hour->start;
    const std::string time =
        FormatClockTime({twelve, leadingZero, separator, markFirst, mark, mark}, t.tm_hour, t.tm_min, t.tm_sec);
    return ClockTextProblem(time).empty() ? time : CTime(t);
}

std::string DateText(const std::tm& t, const ClockFormats& f, const std::optional<std::string>& localeDate) {
    if (!localeDate) return CDate(t);
    const std::optional<std::string> date = ToUtf8(*localeDate, f.codeset);
    return date && ClockTextProblem(*date).empty() ? *date : CDate(t);
}

}  // namespace

// Gives the end of a sentence about the text, or "" when the text may be used. The limit counts
// characters, so a text in a non-Latin script may have more bytes than that. The decoding goes
// first, since the count depends on it.
std::string ClockTextProblem(std::string_view text) {
    if (text.empty()) return "is empty";
    std::size_t characters = 0;
    for (std::string_view rest = text; !rest.empty(); ++characters) {
        const auto c = DecodeUtf8(rest);
        if (!c) return "is not valid UTF-8";
        if (IsControlCharacter(c->code)) return "holds a control character";
        rest.remove_prefix(c->length);
    }
    if (characters > kClockTextLimit)
        return "has " + std::to_string(characters) + " characters, more than " + std::to_string(kClockTextLimit);
    if (text.find("*/") != std::string_view::npos) return "holds \"*/\", which would end the header comment";
    return {};
}

std::string FormatClockTime(const TimeOfDayStyle& style, int hour, int minute, int second) {
    // On the twelve-hour clock hour 0 shows as 12 and hour 13 as 1. With a leading zero, a colon
    // and "PM" after the time, 13:05:09 becomes "01:05:09 PM".
    const int shown = style.twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
    std::string time = std::to_string(shown);
    if (style.leadingZero && time.size() < 2) time.insert(0, "0");
    auto twoDigits = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    time += style.separator + twoDigits(minute) + style.separator + twoDigits(second);
    if (style.twelveHour) {
        const std::string& designator = hour < 12 ? style.am : style.pm;
        // Without a mark no blank is added, so the time never starts or ends with a stray one.
        if (!designator.empty()) time = style.designatorFirst ? designator + " " + time : time + " " + designator;
    }
    return time;
}

ClockTexts ClockTextsWith(const std::tm& local, const ClockFormats& formats,
                          const std::optional<std::string>& localeDate) {
    return {TimeText(local, formats), DateText(local, formats, localeDate)};
}

}  // namespace padwright
