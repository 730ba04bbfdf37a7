// The general date-and-time text: written and parsed back in each culture; whole days.

#include "format/DateTime.h"
#include "format/WallClock.h"

#include <gtest/gtest.h>

#include <random>

namespace fw {
namespace {

namespace chr = std::chrono;

// The test's dates are meant to exist. One that does not is reported here, and value_or lets the
// test go on without reading an empty optional.
LocalDateTime at(int y, unsigned mo, unsigned d, unsigned h, unsigned mi, unsigned s) {
    auto moment = makeLocalDateTime(y, mo, d, h, mi, s);
    EXPECT_TRUE(moment.has_value());
    return moment.value_or(LocalDateTime{});
}

// Reports an unknown name and falls back to the default culture, so callers always get a usable
// one.
Culture culture(const char* name) {
    auto c = Culture::fromName(name);
    EXPECT_TRUE(c.has_value()) << name;
    return c.value_or(Culture());
}

// Chosen to differ in field order, separators and script; th-TH, fa-IR and ar-EG are places whose
// customary calendar or digits differ from those of en-US.
const char* const kCultures[] = {"en-US", "de-DE", "fr-FR", "en-GB", "ja-JP", "es-ES", "pt-BR",
                                 "sv-SE", "hi-IN", "ar-EG", "th-TH", "fa-IR", "ru-RU", "zh-CN"};

TEST(DateTime, TheGeneralTextIsShortDateAndLongTime) {
    const LocalDateTime moment = at(2024, 12, 23, 15, 4, 5);
    // In en-US the time and PM are joined by U+202F, a narrow no-break space, so a plain space in
    // the expected text would not match.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"en-US", "12/23/2024 3:04:05\u202fPM"}, {"de-DE", "23.12.2024 15:04:05"},
        {"fr-FR", "23/12/2024 15:04:05"},        {"en-GB", "23/12/2024 15:04:05"},
        {"ja-JP", "2024/12/23 15:04:05"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(formatDateTime(moment, culture(name)), text);
    }
    // Midnight is hour 12 on the 12-hour clock. en-US leaves day and month unpadded, while de-DE
    // pads them and writes the hour as 00.
    EXPECT_EQ(formatDateTime(at(2025, 1, 2, 0, 0, 9), culture("en-US")),
              "1/2/2025 12:00:09\u202fAM");
    EXPECT_EQ(formatDateTime(at(2025, 1, 2, 0, 0, 9), culture("de-DE")), "02.01.2025 00:00:09");
}

TEST(DateTime, TheTextParsesBackInEveryCulture) {
    // Edge moments: a leap day, a year's last second, noon and midnight. 2038-01-19 03:14:08 is
    // one second past what a signed 32-bit time_t holds in UTC, and 2024-03-31 02:30 is skipped by
    // the clock change in much of Europe, so it survives only if no time zone is applied.
    const std::vector<LocalDateTime> moments = {
        at(2024, 12, 23, 15, 4, 5), at(2024, 2, 29, 0, 0, 0),  at(1999, 12, 31, 23, 59, 59),
        at(2000, 1, 1, 12, 0, 0),   at(2038, 1, 19, 3, 14, 8), at(2099, 7, 4, 11, 59, 59),
        at(1970, 1, 1, 0, 0, 1),    at(1601, 3, 1, 6, 30, 0),  at(2024, 3, 31, 2, 30, 0)};
    for (const char* name : kCultures) {
        const Culture c = culture(name);
        for (LocalDateTime moment : moments) {
            const std::string text = formatDateTime(moment, c);
            SCOPED_TRACE(std::string(name) + ": " + text);
            auto parsed = parseDateTime(text, c);
            ASSERT_TRUE(parsed.has_value());
            EXPECT_EQ(*parsed, moment);
        }
    }
}

TEST(DateTime, NowRoundTripsToTheSecond) {
    // Read once, so that a second ticking over in the loop cannot matter. Equality also needs
    // localNow to carry whole seconds, because the text has no fraction.
    const LocalDateTime now = localNow();
    for (const char* name : kCultures) {
        SCOPED_TRACE(name);
        EXPECT_EQ(parseDateTime(formatDateTime(now, culture(name)), culture(name)), now);
    }
}

TEST(DateTime, ParsingForgivesSpacesOnly) {
    const Culture en = culture("en-US");
    const LocalDateTime moment = at(2024, 12, 23, 15, 4, 5);
    // An ordinary space is accepted where the formatter writes U+202F; the next check adds leading
    // and repeated spaces, a no-break space and a trailing tab.
    EXPECT_EQ(parseDateTime("12/23/2024 3:04:05 PM", en), moment);
    EXPECT_EQ(parseDateTime("  12/23/2024   3:04:05\u00a0PM\t", en), moment);
    EXPECT_EQ(parseDateTime("23.12.2024 15:04:05", culture("de-DE")), moment);
}

TEST(DateTime, TextThatDoesNotParseIsAFailure) {
    const Culture en = culture("en-US");
    const Culture de = culture("de-DE");
    // The text with the embedded NUL is given its length of 22; built from the pointer alone it
    // would end at the NUL and repeat the date-only case.
    const std::vector<std::pair<std::string, const Culture*>> cases = {
        {"", &en},
        {"   ", &en},
        {"garbage", &en},
        {"12/23/2024", &en},
        {"3:04:05 PM", &en},
        {"12/23/2024 3:04:05 PM extra", &en},
        {"12/23/2024 3:04:05 PM 12/23/2024 3:04:05 PM", &en},
        {"13/23/2024 3:04:05 PM", &en},
        {"2/30/2024 1:00:00 AM", &en},
        {"12/23/2024 3:61:05 PM", &en},
        {"12/23/2024 3:04:05 XM", &en},
        {"23.12.2024 15:04:05", &en},  // another culture's text
        {"12/23/2024 3:04:05 PM", &de},
        {"31.02.2024 10:00:00", &de},
        {"\xff\xfe\xfd", &en},
        {std::string("12/23/2024\0 3:04:05 PM", 22), &en},
        {std::string(10000, '9'), &en},
    };
    for (const auto& [text, c] : cases) {
        // Cut to 40 characters so that the case of 10000 nines does not flood a failure message.
        SCOPED_TRACE(text.substr(0, 40) + " in " + c->name());
        EXPECT_FALSE(parseDateTime(text, *c).has_value());
    }
}

TEST(DateTime, RandomTextNeverCrashes) {
    // A fixed seed makes the random choices the same on each run.
    std::mt19937 rng(7);
    const Culture c = culture("fr-FR");
    // The last five bytes are the UTF-8 forms of é and U+202F. They are drawn one at a time, so
    // many texts are not valid UTF-8.
    const std::string alphabet = "0123456789/.:- APMapm\xc3\xa9\xe2\x80\xaf";
    int parsed = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        for (int n = static_cast<int>(rng() % 30); n > 0; --n)
            text += alphabet[rng() % alphabet.size()];
        // Every third text is instead a prefix of a real one, up to 19 bytes. That is the full
        // length of a French date and time, so now and then one may parse.
        if (i % 3 == 0) text = formatDateTime(localNow(), c).substr(0, rng() % 20);
        if (parseDateTime(text, c)) ++parsed;
    }
    // A loose bound, as some texts may be valid; the main check is that the loop gets to its end.
    EXPECT_LT(parsed, 3000);
}

TEST(DateTime, MakeLocalDateTimeRefusesWhatDoesNotExist) {
    EXPECT_FALSE(makeLocalDateTime(2023, 2, 29));
    EXPECT_FALSE(makeLocalDateTime(2024, 13, 1));
    EXPECT_FALSE(makeLocalDateTime(2024, 1, 0));
    EXPECT_FALSE(makeLocalDateTime(2024, 1, 1, 24, 0, 0));
    EXPECT_FALSE(makeLocalDateTime(2024, 1, 1, 0, 60, 0));
    EXPECT_TRUE(makeLocalDateTime(2024, 2, 29, 23, 59, 59));
}

TEST(DateTime, WholeDaysRoundTowardZero) {
    const LocalDateTime last = at(2024, 12, 23, 15, 4, 5);
    // Rounding down would differ on the negative rows: one second back would give -1 instead of 0,
    // and 25 hours back would give -2 instead of -1.
    const std::vector<std::pair<chr::seconds, std::int64_t>> cases = {
        {chr::seconds(0), 0},
        {chr::hours(23) + chr::minutes(59), 0},
        {chr::hours(24) - chr::seconds(1), 0},
        {chr::hours(24), 1},
        {chr::hours(48) - chr::seconds(1), 1},
        {chr::hours(24 * 400), 400},
        {-chr::seconds(1), 0},
        {-chr::hours(24) + chr::seconds(1), 0},
        {-chr::hours(24), -1},
        {-chr::hours(25), -1},
    };
    for (const auto& [offset, days] : cases) {
        SCOPED_TRACE(offset.count());
        EXPECT_EQ(wholeDaysBetween(last, last + offset), days);
    }
    EXPECT_EQ(wholeDaysBetween(at(2024, 12, 31, 23, 0, 0), at(2025, 1, 1, 23, 0, 0)), 1);
    // 2024 is a leap year, so 29 February lies between the two and the count is 2.
    EXPECT_EQ(wholeDaysBetween(at(2024, 2, 28, 12, 0, 0), at(2024, 3, 1, 12, 0, 0)), 2);
}

TEST(DateTime, LocalNowIsTheWallClock) {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    LocalDateTime now = localNow();
    auto days = chr::floor<chr::days>(now);
    chr::year_month_day ymd{days};
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
    EXPECT_EQ(static_cast<int>(ymd.year()), local.tm_year + 1900);
    EXPECT_EQ(static_cast<unsigned>(ymd.month()), static_cast<unsigned>(local.tm_mon + 1));
}

// The command line's moment: exactly YYYY-MM-DDTHH:MM:SS (or a space for the T), a real date.
TEST(DateTime, TheCommandLinesMomentIsReadExactly) {
    EXPECT_EQ(parseIsoDateTime("2027-01-02T10:00:00"), at(2027, 1, 2, 10, 0, 0));
    EXPECT_EQ(parseIsoDateTime("2024-02-29 23:59:59"), at(2024, 2, 29, 23, 59, 59));
    // Each text breaks one rule: a missing part, an unpadded month, a trailing Z, a date or hour
    // that does not exist, or a wrong separator.
    for (const char* wrong : {"", "2027-01-02", "2027-01-02T10:00", "2027-1-02T10:00:00",
                              "2027-01-02T10:00:00Z", "2027-13-02T10:00:00", "2027-02-29T10:00:00",
                              "2027-01-02T24:00:00", "2027/01/02T10:00:00", "2027-01-02x10:00:00"})
        EXPECT_FALSE(parseIsoDateTime(wrong).has_value()) << wrong;
}

// A clock set for a run starts at its moment and runs on with the engine's real time.
TEST(DateTime, ASetClockRunsOnFromItsMoment) {
    const WallClock clock(at(2027, 1, 2, 23, 59, 58));
    EXPECT_TRUE(clock.isSet());
    EXPECT_EQ(clock.now(0), at(2027, 1, 2, 23, 59, 58));
    // Fractions are dropped, not rounded: 2.9 adds 2 seconds to 23:59:58, which lands on midnight
    // of the next day.
    EXPECT_EQ(clock.now(2.9), at(2027, 1, 3, 0, 0, 0));
    // A negative engine time does not turn the clock back before its starting moment.
    EXPECT_EQ(clock.now(-5), at(2027, 1, 2, 23, 59, 58));
    const WallClock system;
    EXPECT_FALSE(system.isSet());
    EXPECT_LE(wholeDaysBetween(system.now(1e6), localNow()), 0);
}

}  // namespace
}  // namespace fw
