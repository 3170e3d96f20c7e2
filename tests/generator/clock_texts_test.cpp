// The clock texts of the creation line: the locale's own separator, hour form
// and designator, valid UTF-8 whatever the locale's code set, and the C
// locale's forms where the locale's text cannot go into the script.
#include <gtest/gtest.h>
#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "generator/clock_texts.h"
#include "platform/posix_locale.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with this macro, while Clang answers through __has_feature. That
// query sits in a nested #if because a preprocessor without __has_feature could not parse it in
// the same condition.
#define PADWRIGHT_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PADWRIGHT_LSAN 1
#endif
#endif
#ifdef PADWRIGHT_LSAN
#include <sanitizer/lsan_interface.h>
#endif

namespace padwright {
namespace {

namespace fs = std::filesystem;

// A fixed Monday, 14 December 2026, at 25 minutes and 8 seconds past the given hour. struct tm
// counts years from 1900 and months and days of the year from 0, so December is 11 and the 348th
// day is 347.
std::tm At(int hour) {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 14;
    t.tm_wday = 1;
    t.tm_yday = 347;
    t.tm_hour = hour;
    t.tm_min = 25;
    t.tm_sec = 8;
    return t;
}

// The C locale, for the date conversions of made-up formats.
locale_t CLocale() {
    // Made once, on the first call, and kept until the program ends, so callers must not free it.
    static locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
}

// Far over the 40 characters a clock text may have, so a date or designator built with it has to
// be dropped.
const std::string kLong(200, 'x');

// Each row gives the formats of one locale, an hour, and the two texts expected from them. The
// formats are literals, so the rows do not depend on the locales installed on the machine.
TEST(ClockTexts, FollowTheLocalesFormats) {
    struct Case {
        const char* what;
        ClockFormats formats;
        int hour;
        std::string time, date;
    };
    // The formats are, in order, the time, the 12-hour time that %r stands for, the two
    // designators, the date and the code set. A refused date becomes the C locale's 12/14/26. A
    // refused designator takes the 12-hour form with it: hour 16 gives 16:25:08, since 04:25:08
    // without PM would name the wrong half of the day.
    const Case cases[] = {
        {"C", {"%H:%M:%S", "%I:%M:%S %p", "AM", "PM", "%m/%d/%y", "ANSI_X3.4-1968"}, 16, "16:25:08", "12/14/26"},
        {"en_US", {"%r", "%I:%M:%S %p", "AM", "PM", "%m/%d/%Y", "UTF-8"}, 16, "04:25:08 PM", "12/14/2026"},
        {"en_US morning", {"%r", "%I:%M:%S %p", "AM", "PM", "%m/%d/%Y", "UTF-8"}, 0, "12:25:08 AM", "12/14/2026"},
        {"de_DE", {"%T", "", "", "", "%d.%m.%Y", "UTF-8"}, 16, "16:25:08", "14.12.2026"},
        {"fi_FI", {"%H.%M.%S", "", "", "", "%d.%m.%Y", "UTF-8"}, 9, "09.25.08", "14.12.2026"},
        {"ja_JP", {"%H時%M分%S秒", "%p%I時%M分%S秒", "午前", "午後", "%Y年%m月%d日", "UTF-8"}, 16, "16:25:08",
         "2026年12月14日"},
        {"ko_KR", {"%H시 %M분 %S초", "%p %I시 %M분 %S초", "오전", "오후", "%Y년 %m월 %d일", "UTF-8"}, 16,
         "16:25:08", "2026년 12월 14일"},
        {"ko_KR.EUC-KR", {"%H\xbd\xc3 %M\xba\xd0 %S\xc3\xca", "", "\xbf\xc0\xc0\xfc", "\xbf\xc0\xc8\xc4",
                          "%Y\xb3\xe2 %m\xbf\xf9 %d\xc0\xcf", "EUC-KR"}, 16, "16:25:08", "2026년 12월 14일"},
        {"designator first, EUC-KR", {"%p %I:%M:%S", "", "\xbf\xc0\xc0\xfc", "\xbf\xc0\xc8\xc4", "%d", "EUC-KR"},
         16, "오후 04:25:08", "14"},
        {"fa_IR", {"%OH:%OM:%OS", "", "", "", "%Oy/%Om/%Od", "UTF-8"}, 16, "16:25:08", "26/12/14"},
        {"ar_EG", {"%Z %I:%M:%S %p", "%Z %I:%M:%S %p", "ص", "م", "%d %b, %Y", "UTF-8"}, 16, "04:25:08 م",
         "14 Dec, 2026"},
        {"no leading zero", {"%l:%M:%S %p", "", "am", "pm", "%e/%m", "UTF-8"}, 16, "4:25:08 pm", "14/12"},
        {"24 hours, no leading zero", {"%k:%M:%S", "", "", "", "%D", "UTF-8"}, 4, "4:25:08", "12/14/26"},
        {"separators that differ", {"%H:%M.%S", "", "", "", "%F", "UTF-8"}, 16, "16:25:08", "2026-12-14"},
        {"a long date", {"%T", "", "", "", "%Y" + kLong, "UTF-8"}, 16, "16:25:08", "12/14/26"},
        {"a date that closes the comment", {"%T", "", "", "", "%d*/%m", "UTF-8"}, 16, "16:25:08", "12/14/26"},
        {"a date with a line break", {"%T", "", "", "", "%d\n%m", "UTF-8"}, 16, "16:25:08", "12/14/26"},
        {"a date not in its code set", {"%T", "", "", "", "%d\xff", "UTF-8"}, 16, "16:25:08", "12/14/26"},
        {"a designator that closes the comment", {"%I:%M:%S %p", "", "a*/", "p*/", "%d", "UTF-8"}, 16,
         "16:25:08", "14"},
        {"a long designator", {"%I:%M:%S %p", "", kLong, kLong, "%d", "UTF-8"}, 16, "16:25:08", "14"},
        {"no time at all", {"", "", "", "", "", "UTF-8"}, 16, "16:25:08", "12/14/26"},
    };
    for (const Case& c : cases) {
        // Conversions such as %b take their words from the locale passed last; the C locale makes
        // the ar_EG row give "Dec" on every machine.
        const ClockTexts t = ClockTextsFrom(At(c.hour), c.formats, CLocale());
        EXPECT_EQ(t.time, c.time) << c.what;
        EXPECT_EQ(t.date, c.date) << c.what;
    }
}

// An empty answer means the text is accepted. The rows of 40 and 41 characters pin both sides of
// the length limit.
TEST(ClockTexts, TextProblems) {
    struct Case {
        std::string text, problem;
    };
    const Case cases[] = {
        {"16:25:08", ""},
        {"午後 4:25:08", ""},
        {std::string(40, 'x'), ""},
        {"", "is empty"},
        {std::string(41, 'x'), "has 41 characters, more than 40"},
        {"a*/b", "holds \"*/\", which would end the header comment"},
        {"a\tb", "holds a control character"},
        {"a\x7f", "holds a control character"},
        {"a\xc2\x9b", "holds a control character"},
        {"a\xe2\x80\xa8", "holds a control character"},
        {"a\xef\xbb\xbf", "holds a control character"},
        {"a\xd8\x9c", "holds a control character"},  // U+061C, the Arabic letter mark
        {"a\xc0\xaf", "is not valid UTF-8"},
        {"a\xed\xa0\x80", "is not valid UTF-8"},
        {"a\xe2\x80", "is not valid UTF-8"},
    };
    for (const Case& c : cases) EXPECT_EQ(ClockTextProblem(c.text), c.problem) << c.text;
}

// Every locale of this machine, and two built for the test when the locale
// sources are there: the texts have the expected shape and are safe.
TEST(ClockTexts, EveryInstalledLocaleGivesSafeTexts) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path built = fs::temp_directory_path() / ("padwright-locales-" + std::to_string(::getpid()));
    // Two lists, because the locales built below can be opened only while LOCPATH points at their
    // folder.
    std::vector<std::string> names, madeNames;
    if (std::FILE* p = ::popen("locale -a 2>/dev/null", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, p)) {
            std::string name = line;
            while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
            if (!name.empty()) names.push_back(name);
        }
        ::pclose(p);
    }
    // Without the locale sources or localedef nothing is built, madeNames stays empty and only the
    // installed locales are checked.
    if (fs::exists("/usr/share/i18n/locales/ja_JP") && ::system("command -v localedef >/dev/null") == 0) {
        fs::create_directories(built);
        for (const char* made : {"ja_JP UTF-8 ja_JP.UTF-8", "ko_KR EUC-KR ko_KR.EUC-KR"}) {
            char source[16], charmap[16], name[32];
            // Each width is one less than its buffer, which leaves room for the closing zero.
            std::sscanf(made, "%15s %15s %31s", source, charmap, name);
            const std::string cmd = std::string("localedef -i ") + source + " -f " + charmap + " '" +
                                    (built / name).string() + "' >/dev/null 2>&1";
            // localedef can end in a nonzero status after mere warnings, so a locale that is there
            // counts as built whatever the status says.
            if (::system(cmd.c_str()) == 0 || fs::exists(built / name)) madeNames.push_back(name);
        }
    }
    // An hour of one or two digits, a one-byte separator, and the same separator again through \2,
    // with a designator allowed before or after. "04:25:08 PM" matches; "16:25.08" does not.
    const std::regex shape(R"(^([^ ]+ )?\d{1,2}([^0-9])\d{2}\2\d{2}( [^ ]+)?$)");
    int checked = 0;
    // A name that newlocale cannot open is passed over without being counted; the count is tested
    // once all names are through.
    auto check = [&](const std::string& name) {
        locale_t locale = newlocale(LC_ALL_MASK, name.c_str(), nullptr);
        if (!locale) return;
        ++checked;
        // Midnight and noon are where a 12-hour clock turns to 12, 4 has a single digit, and 16
        // and 23 need the afternoon designator.
        for (int hour : {0, 4, 12, 16, 23}) {
            const ClockTexts t = ClockTextsFrom(At(hour), LocaleClockFormats(locale), locale);
            EXPECT_EQ(ClockTextProblem(t.time), "") << name << " " << t.time;
            EXPECT_EQ(ClockTextProblem(t.date), "") << name << " " << t.date;
            EXPECT_TRUE(std::regex_search(t.time, shape)) << name << " " << t.time;
            // The shape accepts any digits. With these hours and second 8, "25" can come only from
            // the minutes, so this shows that the real time was written.
            EXPECT_NE(t.time.find("25"), std::string::npos) << name << " " << t.time;
        }
        if (name.find("ja_JP") != std::string::npos) {
            EXPECT_EQ(ClockTextsFrom(At(16), LocaleClockFormats(locale), locale).time, "16:25:08");
        }
        if (name.find("ko_KR.EUC-KR") != std::string::npos) {
            EXPECT_EQ(ClockTextsFrom(At(16), LocaleClockFormats(locale), locale).date, "2026년 12월 14일");
        }
        // Only a locale that was opened gets here, and every text made from it is already a string
        // of its own.
        freelocale(locale);
    };
    // The installed locales go first, while LOCPATH is not yet changed by this test, because the
    // variable changes where newlocale looks names up.
    for (const std::string& name : names) check(name);
    // The locales built here are found through LOCPATH (whose parsed form the
    // C library never frees).
    ::setenv("LOCPATH", built.c_str(), 1);
#ifdef PADWRIGHT_LSAN
    // Allocations made from here to the matching enable call are not reported as leaks, so the two
    // calls must stay paired.
    __lsan_disable();
#endif
    for (const std::string& name : madeNames) check(name);
#ifdef PADWRIGHT_LSAN
    __lsan_enable();
#endif
    ::unsetenv("LOCPATH");
    // With two locales built, at least three must have opened. A run in which none could be opened
    // therefore fails instead of passing without a check.
    EXPECT_GE(checked, 1 + static_cast<int>(madeNames.size()));
    fs::remove_all(built);
}

// The date is in the code set of the time's locale, whatever LC_CTYPE says:
// a KOI8-R LC_CTYPE beside a UTF-8 LC_TIME gives the UTF-8 locale's date.
TEST(ClockTexts, DateFollowsTheTimeLocalesCodeSet) {
    if (!fs::exists("/usr/share/i18n/locales/ko_KR") || ::system("command -v localedef >/dev/null") != 0)
        GTEST_SKIP() << "no locale sources";
    const fs::path built = fs::temp_directory_path() / ("padwright-ctype-" + std::to_string(::getpid()));
    fs::create_directories(built);
    for (const char* made : {"-i ru_RU -f KOI8-R ru_RU.KOI8-R", "-i ko_KR -f UTF-8 ko_KR.UTF-8"}) {
        const std::string line = made;
        // Splits after the last space: "-i ko_KR -f UTF-8 " stays as the options, and
        // "ko_KR.UTF-8" gets the folder in front and the quotes around it.
        const std::size_t name = line.rfind(' ') + 1;
        const std::string cmd = "localedef " + line.substr(0, name) + "'" + (built / line.substr(name)).string() +
                                "' >/dev/null 2>&1";
        if (::system(cmd.c_str()) != 0) continue;  // a warning is no failure: the locale is checked below
    }
    ::setenv("LOCPATH", built.c_str(), 1);
#ifdef PADWRIGHT_LSAN
    __lsan_disable();
#endif
    locale_t korean = newlocale(LC_ALL_MASK, "ko_KR.UTF-8", nullptr);
    if (korean) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // The expected date comes straight from the opened locale, without the environment
        // variables that are set next.
        const std::string expected = ClockTextsFrom(local, LocaleClockFormats(korean), korean).date;
        freelocale(korean);
        ::unsetenv("LC_ALL");
        ::unsetenv("LANG");
        ::setenv("LC_CTYPE", "ru_RU.KOI8-R", 1);
        ::setenv("LC_TIME", "ko_KR.UTF-8", 1);
        // LC_ALL had to be unset first, because it outranks both LC_CTYPE and LC_TIME and would
        // hide the mismatch this test sets up.
        EXPECT_EQ(CurrentClockTexts().date, expected);
        // If both sides had fallen back to the C locale's date they would still be equal; the year
        // sign proves that the Korean form was used.
        EXPECT_NE(expected.find("\xeb\x85\x84"), std::string::npos) << expected;  // 년
        ::unsetenv("LC_CTYPE");
        ::unsetenv("LC_TIME");
    }
#ifdef PADWRIGHT_LSAN
    __lsan_enable();
#endif
    ::unsetenv("LOCPATH");
    fs::remove_all(built);
    // GTEST_SKIP returns from the test, so it comes after the environment and the folder are
    // restored. The handle may be freed by now and is only compared with null.
    if (!korean) GTEST_SKIP() << "the locales could not be built";
}

}  // namespace
}  // namespace padwright
