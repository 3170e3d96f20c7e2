// The clock texts of the creation line, built from the locale's own formats,
// and the rule every clock text meets before it goes into the script.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace padwright {

// The clock texts of the creation line, as the window's clock shows them.
struct ClockTexts {
    std::string time;
    std::string date;
};
// The local time and date after the system's regional settings (each side
// of the platform layer reads them its own way).
ClockTexts CurrentClockTexts();

// What a locale says about its time of day: twelve or twenty-four hours, a
// leading zero on the hour, the separator, and where the AM/PM designator
// stands.
struct TimeOfDayStyle {
    bool twelveHour = false;
    bool leadingZero = true;
    std::string separator = ":";
    bool designatorFirst = false;
    std::string am = "AM";
    std::string pm = "PM";
};
// The time text of the clock: the hour, the separator, two-digit minutes,
// the separator, two-digit seconds, and the designator on a twelve-hour clock.
std::string FormatClockTime(const TimeOfDayStyle& style, int hour, int minute, int second);


// The most characters a clock text has.
inline constexpr std::size_t kClockTextLimit = 40;

// Why the text cannot stand in the header comment ("holds a control
// character", "has 41 characters, more than 40", ...); empty when it can.
// A clock text is not empty, valid UTF-8, printable, short and never closes
// the comment.
std::string ClockTextProblem(std::string_view text);

// The regional formats the clock texts are built from, as the locale holds
// them (in its code set).
struct ClockFormats {
    std::string time;      // the time pattern
    std::string timeAmPm;  // the twelve-hour pattern that "%r" stands for
    std::string am, pm;    // the designators
    std::string date;      // the short date pattern
    std::string codeset;   // "UTF-8", "EUC-KR", ...
};

// The texts for this local time: the hour, the locale's separator, minutes
// and seconds with two digits, the designator on a twelve-hour clock; the
// date as the locale wrote it (`localeDate`, in the code set; nothing when it
// could not). Texts the script cannot hold fall back to the C locale's forms.
ClockTexts ClockTextsWith(const std::tm& local, const ClockFormats& formats,
                          const std::optional<std::string>& localeDate);

}  // namespace padwright
