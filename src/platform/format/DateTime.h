#pragma once
// Local dates and times (wall-clock time, no time zone) and their general text in a culture:
// the culture's short date with the whole year, a space, and its long time to the second
// (en-US "12/23/2024 3:04:05 PM", de-DE "23.12.2024 15:04:05", fr-FR "23/12/2024 15:04:05").
// The text is parsed back in the same culture; a text that does not parse reports failure.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "format/Culture.h"

namespace fw {

// A wall-clock moment to the second, as the local clock shows it.
using LocalDateTime = std::chrono::local_seconds;

// The current local date and time (the system clock in the process's time zone).
LocalDateTime localNow();

// A local date-time from its fields; none for a date or time that does not exist.
std::optional<LocalDateTime> makeLocalDateTime(int year, unsigned month, unsigned day,
                                               unsigned hour = 0, unsigned minute = 0,
                                               unsigned second = 0);

// The general date-and-time text in the culture.
std::string formatDateTime(LocalDateTime moment, const Culture& culture);

// Parses a general date-and-time text of the culture. Space characters may differ (a plain
// space for the culture's no-break one, leading or trailing spaces); anything else, a date
// that does not exist, or text left over, is a failure.
std::optional<LocalDateTime> parseDateTime(std::string_view text, const Culture& culture);

// A moment written as the command line gives it, "2027-01-02T10:00:00" (a space may stand for
// the T); none for any other text or a date or time that does not exist.
std::optional<LocalDateTime> parseIsoDateTime(std::string_view text);

// The whole days from `from` to `to`, rounded toward zero (23:59:59 later is 0 days; a day
// earlier is -1). Both are wall-clock times, so a daylight-saving change between them moves
// nothing.
std::int64_t wholeDaysBetween(LocalDateTime from, LocalDateTime to);

}  // namespace fw
