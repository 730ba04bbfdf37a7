/*
 * Writes whole numbers as text with the formatters that the culture already holds. The named
 * functions each pick one formatter and share run for the call to ICU, and formatNumber maps a
 * format string onto them.
 */
#include "format/NumberFormat.h"

#include "format/internal/CultureData.h"

namespace fw {
namespace {

std::string run(const icu::number::LocalizedNumberFormatter& formatter, std::int64_t value) {
    UErrorCode status = U_ZERO_ERROR;
    // ICU calls do nothing once status holds a failure, so one check after both is enough; a
    // failure gives the empty string.
    icu::UnicodeString text = formatter.formatInt(value, status).toString(status);
    std::string out;
    if (U_SUCCESS(status)) text.toUTF8String(out);
    return out;
}

}  // namespace

std::string formatGrouped(std::int64_t value, const Culture& culture) {
    return value == 0 ? std::string() : run(culture.data().grouped, value);
}

std::string formatCurrency(std::int64_t value, const Culture& culture) {
    return run(culture.data().currencyFormat, value);
}

std::string formatTwoDigits(std::int64_t value, const Culture& culture) {
    return run(culture.data().twoDigits, value);
}

std::string formatGeneral(std::int64_t value, const Culture& culture) {
    return run(culture.data().general, value);
}

std::optional<std::string> formatNumber(std::int64_t value, std::string_view format,
                                        const Culture& culture) {
    // For 0 this returns an optional that holds an empty string, which differs from the none of an
    // unknown format.
    if (format == "#,###,###") return formatGrouped(value, culture);
    if (format == "c" || format == "C") return formatCurrency(value, culture);
    if (format == "00") return formatTwoDigits(value, culture);
    if (format.empty() || format == "G" || format == "g") return formatGeneral(value, culture);
    return std::nullopt;
}

}  // namespace fw
