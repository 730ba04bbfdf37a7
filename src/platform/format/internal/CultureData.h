#pragma once
// Private to src/platform/format: what a Culture holds, built once per culture.

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/smpdtfmt.h>

#include <memory>
#include <string>

namespace fw::detail {

struct CultureData {
    std::string name;      // "de-DE"
    std::string currency;  // "EUR"
    icu::Locale locale;    // the culture, with Latin digits ("de_DE@numbers=latn")

    icu::number::LocalizedNumberFormatter grouped;         // "#,###,###"
    icu::number::LocalizedNumberFormatter currencyFormat;  // "c"
    icu::number::LocalizedNumberFormatter twoDigits;       // "00"
    icu::number::LocalizedNumberFormatter general;         // general whole numbers

    std::unique_ptr<icu::SimpleDateFormat> dateTime;  // short date, space, long time
    std::unique_ptr<icu::SimpleDateFormat> parser;    // the same with plain spaces, strict
};

// Builds the data of a culture; null when ICU cannot.
std::shared_ptr<const CultureData> buildCultureData(const std::string& name,
                                                    const icu::Locale& base);

// Every Unicode space separator and tab as a plain space, runs of them as one, none at the
// ends: what the parser's pattern and the texts it reads are compared in.
icu::UnicodeString plainSpaces(const icu::UnicodeString& text);

}  // namespace fw::detail
