/*
 * Converts between wall-clock moments, their fields and their text. Fields go through
 * makeLocalDateTime, which refuses impossible ones, whether they come from the system clock or
 * from ISO text. Culture text goes through ICU's formatter and parser instead, which count
 * milliseconds where LocalDateTime counts seconds, so both directions scale by 1000.
 */
#include "format/DateTime.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "format/internal/CultureData.h"

namespace fw {

namespace chr = std::chrono;

LocalDateTime localNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0, so 124 and 11 mean December 2024. The seconds
    // are capped because makeLocalDateTime gives none for 60, and the result is dereferenced
    // unchecked.
    return *makeLocalDateTime(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                              static_cast<unsigned>(local.tm_mday),
                              static_cast<unsigned>(local.tm_hour),
                              static_cast<unsigned>(local.tm_min),
                              static_cast<unsigned>(std::min(local.tm_sec, 59)));  // no leap second
}

std::optional<LocalDateTime> makeLocalDateTime(int year, unsigned month, unsigned day,
                                               unsigned hour, unsigned minute, unsigned second) {
    chr::year_month_day date{chr::year(year), chr::month(month), chr::day(day)};
    // ok() knows month lengths and leap years, so 30 February gives none. The time fields are
    // unsigned, so upper bounds are enough.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return chr::local_days(date) + chr::hours(hour) + chr::minutes(minute) + chr::seconds(second);
}

// ICU works in UTC milliseconds; a local date-time is taken as that instant in UTC, and the
// formatters work in UTC, so the fields come out as they went in.
std::string formatDateTime(LocalDateTime moment, const Culture& culture) {
    UDate date = static_cast<UDate>(moment.time_since_epoch().count()) * 1000.0;
    icu::UnicodeString text;
    culture.data().dateTime->format(date, text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::optional<LocalDateTime> parseDateTime(std::string_view text, const Culture& culture) {
    // The parser's pattern has plain spaces, so the text must be brought to the same form before
    // it is matched.
    icu::UnicodeString input = detail::plainSpaces(icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size()))));
    if (input.isEmpty()) return std::nullopt;
    icu::ParsePosition position(0);
    UDate date = culture.data().parser->parse(input, position);
    // ICU may stop early and still return a date, so the end position must be the end of the
    // input; otherwise trailing text would pass.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length() ||
        !std::isfinite(date))
        return std::nullopt;
    // Floor keeps moments before 1970 in their own second: -1500 ms becomes -2 s, where a plain
    // cast would give -1.
    return LocalDateTime(chr::seconds(static_cast<std::int64_t>(std::floor(date / 1000.0))));
}

std::optional<LocalDateTime> parseIsoDateTime(std::string_view text) {
    // Exactly YYYY-MM-DDTHH:MM:SS: digits where digits belong, the separators where they belong.
    constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd";
    if (text.size() != kShape.size()) return std::nullopt;
    for (size_t i = 0; i < kShape.size(); ++i) {
        const char c = text[i];
        const bool ok = kShape[i] == 'd'   ? (c >= '0' && c <= '9')
                        : kShape[i] == 'T' ? (c == 'T' || c == ' ')
                                           : c == kShape[i];
        if (!ok) return std::nullopt;
    }
    // Reads digits at a fixed offset without checks, which relies on the shape test above having
    // passed.
    auto number = [&](size_t at, size_t length) {
        unsigned value = 0;
        for (size_t i = at; i < at + length; ++i) value = value * 10 + unsigned(text[i] - '0');
        return value;
    };
    return makeLocalDateTime(static_cast<int>(number(0, 4)), number(5, 2), number(8, 2),
                             number(11, 2), number(14, 2), number(17, 2));
}

std::int64_t wholeDaysBetween(LocalDateTime from, LocalDateTime to) {
    // The cast truncates: -36 hours gives -1, where flooring would give -2.
    return chr::duration_cast<chr::days>(to - from).count();
}

}  // namespace fw
