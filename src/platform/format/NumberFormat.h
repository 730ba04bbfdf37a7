#pragma once
// The number formats of the game's texts, in a culture. Digits are always 0-9; separators,
// signs and currency symbols are the culture's.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "format/Culture.h"

namespace fw {

// "#,###,###": digits grouped by thousands with the culture's group separator, no leading
// zeros, so that 0 gives the empty string. en-US: 1500 -> "1,500", 1234567 -> "1,234,567",
// -1500 -> "-1,500"; de-DE: "1.500"; fr-FR: "1 500" (a narrow no-break space).
std::string formatGrouped(std::int64_t value, const Culture& culture);

// "c": the culture's currency format: its symbol, digits grouped by thousands and its
// currency's decimals. en-US: 1500 -> "$1,500.00"; de-DE: "1.500,00 €"; ja-JP: "￥1,500".
std::string formatCurrency(std::int64_t value, const Culture& culture);

// "00": at least two digits, no grouping. 5 -> "05", 125 -> "125", -5 -> "-05".
std::string formatTwoDigits(std::int64_t value, const Culture& culture);

// The general format of a whole number: its digits with the culture's minus sign, no
// grouping. 1500 -> "1500", -3 -> "-3".
std::string formatGeneral(std::int64_t value, const Culture& culture);

// A number format named as the game's code names it: "#,###,###", "c" or "C", "00", and
// "", "G" or "g" for the general format. None for any other format string.
std::optional<std::string> formatNumber(std::int64_t value, std::string_view format,
                                        const Culture& culture);

}  // namespace fw
