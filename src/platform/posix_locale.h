// The clock texts after a POSIX locale: what the POSIX side of the platform
// layer reads the regional formats with, for its tests and the browser
// edition, which hands over formats of its own.
#pragma once

#include <locale.h>

#include <ctime>

#include "generator/clock_texts.h"

namespace padwright {

// The locale's formats, in its code set.
ClockFormats LocaleClockFormats(locale_t locale);

// The clock texts for this local time after `formats`, the date written with
// strftime_l in `locale`.
ClockTexts ClockTextsFrom(const std::tm& local, const ClockFormats& formats, locale_t locale);

}  // namespace padwright
