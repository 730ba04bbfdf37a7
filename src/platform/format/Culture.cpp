/*
 * Turns a language tag or POSIX locale name into a handle on shared ICU formatters. fromName
 * cleans and checks the name, brings it to a canonical tag and asks cultureData for the
 * formatters, which buildCultureData makes on first use and a process-wide cache keeps. choose
 * tries the setting first, then fromEnvironment, which falls back on the default en-US. That
 * default depends on ICU having en-US data, and the program aborts without it.
 */
#include "format/Culture.h"

#include <unicode/gregocal.h>
#include <unicode/timezone.h>
#include <unicode/uchar.h>
#include <unicode/ucurr.h>
#include <unicode/uloc.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>

#include "format/internal/CultureData.h"
#include "log/Log.h"

namespace fw {
namespace detail {
namespace {

using icu::UnicodeString;

std::string toUtf8(const UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// A bare language gets its likely region first: "de" becomes "de_Latn_DE", which gives EUR.
std::string currencyOf(const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale withRegion = locale;
    withRegion.addLikelySubtags(status);
    UChar code[4] = {};
    // Reset so that a failure to add subtags does not stop the lookup, as ICU calls do nothing
    // when handed a failed status.
    status = U_ZERO_ERROR;
    ucurr_forLocale(withRegion.getName(), code, 4, &status);
    if (U_FAILURE(status) || code[0] == 0) return "XXX";  // ICU's "no currency"
    return toUtf8(UnicodeString(code, 3));
}

// Replaces every run of the year letter outside quotes with "yyyy": the general format's
// short date carries the whole year ("12/23/2024"), as the culture's two-digit one would not.
UnicodeString withFullYear(const UnicodeString& pattern) {
    UnicodeString out;
    bool quoted = false;
    for (int32_t i = 0; i < pattern.length(); ++i) {
        UChar c = pattern[i];
        // A doubled quote, which stands for a literal one, flips the flag twice and so leaves it
        // unchanged. "d 'y' yy" becomes "d 'y' yyyy".
        if (c == u'\'') quoted = !quoted;
        if (quoted || c != u'y') {
            out.append(c);
            continue;
        }
        while (i + 1 < pattern.length() && pattern[i + 1] == u'y') ++i;
        out.append(u"yyyy");
    }
    return out;
}

// Gives an empty pattern for a null format or one that is no SimpleDateFormat; buildCultureData
// takes that as failure.
UnicodeString patternOf(const icu::DateFormat* format) {
    UnicodeString pattern;
    if (const auto* simple = dynamic_cast<const icu::SimpleDateFormat*>(format))
        simple->toPattern(pattern);
    return pattern;
}

// A strict formatter of local (zone-less) date-times for this pattern: it works in UTC, so
// no time zone or daylight-saving rule moves a wall-clock time, and its calendar, when
// Gregorian, is Gregorian for all dates (dates convert by the same rule as std::chrono).
std::unique_ptr<icu::SimpleDateFormat> makeDateFormat(const UnicodeString& pattern,
                                                      const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    if (U_FAILURE(status)) return nullptr;
    std::unique_ptr<icu::Calendar> calendar(
        icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), locale, status));
    if (U_FAILURE(status)) return nullptr;
    if (auto* gregorian = dynamic_cast<icu::GregorianCalendar*>(calendar.get()))
        gregorian->setGregorianChange(U_DATE_MIN, status);
    // Strict, so that 30 February fails to parse instead of rolling over into March.
    calendar->setLenient(false);
    format->adoptCalendar(calendar.release());
    format->setLenient(false);
    return U_SUCCESS(status) ? std::move(format) : nullptr;
}

bool isSpace(UChar32 c) {
    // Tab is a control character, not in Unicode's space separator category, so it is named on its
    // own. No-break spaces are in that category; line breaks are not.
    return c == u'\t' || u_charType(c) == U_SPACE_SEPARATOR;
}

}  // namespace

// Turns a run of spaces into one plain space and drops those at either end. A space is held back
// until a further character arrives, so a trailing one is not written, and an empty output cancels
// a leading one.
UnicodeString plainSpaces(const UnicodeString& text) {
    UnicodeString out;
    bool pendingSpace = false;
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        UChar32 c = text.char32At(i);
        if (isSpace(c)) {
            pendingSpace = !out.isEmpty();
            continue;
        }
        if (pendingSpace) out.append(u' ');
        pendingSpace = false;
        out.append(c);
    }
    return out;
}

std::shared_ptr<const CultureData> buildCultureData(const std::string& name,
                                                    const icu::Locale& base) {
    namespace number = icu::number;
    UErrorCode status = U_ZERO_ERROR;
    auto data = std::make_shared<CultureData>();
    data->name = name;
    data->currency = currencyOf(base);
    data->locale = base;
    data->locale.setKeywordValue("numbers", "latn", status);  // digits 0-9 in every culture
    if (U_FAILURE(status)) return nullptr;

    // The setters return changed copies, so formatter stays the common base and the variants do
    // not affect one another.
    auto formatter = number::NumberFormatter::withLocale(data->locale);
    data->grouped =
        formatter.grouping(UNUM_GROUPING_THOUSANDS).precision(number::Precision::integer());
    UnicodeString currency = UnicodeString::fromUTF8(data->currency);
    data->currencyFormat = formatter.unit(icu::CurrencyUnit(currency.getTerminatedBuffer(), status))
                               .grouping(UNUM_GROUPING_THOUSANDS);
    // 7 gives "07"; 123 stays "123", as zeroFillTo sets a minimum.
    data->twoDigits = formatter.integerWidth(number::IntegerWidth::zeroFillTo(2))
                          .grouping(UNUM_GROUPING_OFF)
                          .precision(number::Precision::integer());
    data->general = formatter.grouping(UNUM_GROUPING_OFF).precision(number::Precision::integer());
    if (U_FAILURE(status)) return nullptr;

    std::unique_ptr<icu::DateFormat> date(
        icu::DateFormat::createDateInstance(icu::DateFormat::kShort, data->locale));
    std::unique_ptr<icu::DateFormat> time(
        icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, data->locale));
    UnicodeString datePattern = patternOf(date.get()), timePattern = patternOf(time.get());
    if (datePattern.isEmpty() || timePattern.isEmpty()) return nullptr;
    UnicodeString pattern = withFullYear(datePattern) + u" " + timePattern;
    data->dateTime = makeDateFormat(pattern, data->locale);
    // The parser's pattern has its no-break and repeated spaces made plain, so input has to go
    // through plainSpaces before it can match.
    data->parser = makeDateFormat(plainSpaces(pattern), data->locale);
    if (!data->dateTime || !data->parser) return nullptr;
    return data;
}

}  // namespace detail

namespace {

// The languages ICU has data for ("de", "fr", ...).
const std::set<std::string>& knownLanguages() {
    static const std::set<std::string> languages = [] {
        std::set<std::string> out;
        for (int32_t i = 0; i < uloc_countAvailable(); ++i) {
            char language[ULOC_LANG_CAPACITY] = {};
            UErrorCode status = U_ZERO_ERROR;
            uloc_getLanguage(uloc_getAvailable(i), language, sizeof language, &status);
            if (U_SUCCESS(status)) out.insert(language);
        }
        return out;
    }();
    return languages;
}

// "de_DE.UTF-8@euro" -> "de-DE"; a BCP 47 tag stays as it is.
std::string asLanguageTag(std::string_view name) {
    std::string tag(name.substr(0, name.find_first_of(".@")));
    std::replace(tag.begin(), tag.end(), '_', '-');
    return tag;
}

std::shared_ptr<const detail::CultureData> cultureData(const std::string& tag,
                                                       const icu::Locale& locale) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const detail::CultureData>> cache;
    std::lock_guard lock(mutex);
    // The lock is held while building, so two threads do not build the same culture at once. A
    // failed build leaves a null entry, which the next call tries again.
    auto& data = cache[tag];
    if (!data) data = detail::buildCultureData(tag, locale);
    return data;
}

}  // namespace

Culture::Culture() {
    // Built once. fromName must not use the default constructor, or it would enter this
    // initialiser again.
    static const std::shared_ptr<const detail::CultureData> enUs = [] {
        auto culture = fromName("en-US");
        if (!culture) {
            log("culture: ICU has no data for en-US");
            std::abort();
        }
        return culture->data_;
    }();
    data_ = enUs;
}

std::optional<Culture> Culture::fromName(std::string_view name) {
    std::string tag = asLanguageTag(name);
    if (tag.empty() || tag == "C" || tag == "POSIX") return std::nullopt;
    char localeId[ULOC_FULLNAME_CAPACITY] = {};
    int32_t parsed = 0;
    UErrorCode status = U_ZERO_ERROR;
    uloc_forLanguageTag(tag.c_str(), localeId, sizeof localeId, &parsed, &status);
    // ICU stops at the first malformed subtag and reports how far it got, so a shorter count means
    // the tail was not understood.
    if (U_FAILURE(status) || parsed != static_cast<int32_t>(tag.size())) return std::nullopt;
    icu::Locale locale(localeId);
    // A well-formed tag can still name a language ICU has no data for; ICU would then fall back to
    // other data without an error.
    if (locale.isBogus() || !knownLanguages().count(locale.getLanguage())) return std::nullopt;
    // The canonical tag is both the cache key and the culture's name, so "de_DE.UTF-8" and "DE-de"
    // share one entry and compare equal.
    std::string canonical = locale.toLanguageTag<std::string>(status);
    if (U_FAILURE(status)) return std::nullopt;
    auto data = cultureData(canonical, locale);
    if (!data) return std::nullopt;
    return Culture(data);
}

const char* Culture::processEnvironment(const char* variable) {
    return std::getenv(variable);
}

Culture Culture::fromEnvironment(const Environment& env) {
    for (const char* variable : {"LC_ALL", "LANG"}) {
        const char* value = env(variable);
        if (!value || !*value) continue;
        if (auto culture = fromName(value)) return *culture;
        // A set variable ends the search even if it names no culture: LC_ALL=C with LANG=de_DE
        // gives en-US.
        return Culture();
    }
    return Culture();
}

Culture Culture::choose(std::string_view setting, const Environment& env) {
    // An empty setting counts as no choice, so it passes on without a log line.
    if (!setting.empty()) {
        if (auto culture = fromName(setting)) return *culture;
        log("culture setting \"", setting, "\" names no known culture; using the environment's");
    }
    return fromEnvironment(env);
}

const std::string& Culture::name() const {
    return data_->name;
}

const std::string& Culture::currencyCode() const {
    return data_->currency;
}

}  // namespace fw
