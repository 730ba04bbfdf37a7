// The number formats "#,###,###", "c", "00" and the general format, culture by culture.

#include "format/NumberFormat.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

// U+202F narrow no-break space and U+00A0 no-break space, as ICU's cultures use them.
#define NNBSP "\u202f"
// Macros, not constants, so that a case can write "1" NNBSP "500" and have the compiler join the
// adjacent literals into one string.
#define NBSP "\u00a0"

struct NumberCase {
    const char* culture;
    std::int64_t value;
    const char* expected;
};

// An unknown name fails the test here, but a default culture is returned so that the remaining
// cases still run. EXPECT is used because the fatal ASSERT macros need a function returning void.
Culture culture(const char* name) {
    auto c = Culture::fromName(name);
    EXPECT_TRUE(c.has_value()) << name;
    return c.value_or(Culture());
}

// The trace adds the culture and value to a failure, which would otherwise point at the same line
// for each row of a table.
void check(const std::vector<NumberCase>& cases,
           std::string (*format)(std::int64_t, const Culture&)) {
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.culture) + " " + std::to_string(c.value));
        EXPECT_EQ(format(c.value, culture(c.culture)), c.expected);
    }
}

TEST(NumberFormat, GroupedHasNoLeadingZerosAndZeroIsEmpty) {
    check(
        {{"en-US", 0, ""},
         {"en-US", 7, "7"},
         {"en-US", 999, "999"},
         {"en-US", 1500, "1,500"},
         {"en-US", 1234567, "1,234,567"},
         {"en-US", 1234567890, "1,234,567,890"},
         {"en-US", -1500, "-1,500"},
         {"de-DE", 0, ""},
         {"de-DE", 1500, "1.500"},
         {"de-DE", 1234567, "1.234.567"},
         {"fr-FR", 1500, "1" NNBSP "500"},
         {"fr-FR", 1234567, "1" NNBSP "234" NNBSP "567"},
         {"es-ES", 1500, "1.500"},  // grouped by thousands even where ICU would not group 4 digits
         {"hi-IN", 1234567, "1,234,567"},
         {"ar-EG", 1500, "1,500"},  // digits 0-9 in every culture
         {"ja-JP", 2500000, "2,500,000"}},
        formatGrouped);
}

// French puts two different spaces into one number: the narrow one between thousands and NBSP
// before the euro sign. They look alike in a failure message, so compare the bytes.
TEST(NumberFormat, CurrencyHasTheCulturesSymbolGroupingAndDecimals) {
    check({{"en-US", 1500, "$1,500.00"},
           {"en-US", 0, "$0.00"},
           {"en-US", -1500, "-$1,500.00"},
           {"en-US", 1234567, "$1,234,567.00"},
           {"de-DE", 1500, "1.500,00" NBSP "€"},
           {"fr-FR", 1500, "1" NNBSP "500,00" NBSP "€"},
           {"en-GB", 1500, "£1,500.00"},
           {"ja-JP", 1500, "￥1,500"},  // the yen has no decimals
           {"es-ES", 1500, "1.500,00" NBSP "€"}},
          formatCurrency);
}

// Two is a minimum width, not a limit: 5 is padded to 05 while 12345 comes out whole. The minus
// sign does not count towards the width, so -5 becomes -05.
TEST(NumberFormat, TwoDigitsHasAtLeastTwo) {
    check({{"en-US", 0, "00"},
           {"en-US", 5, "05"},
           {"en-US", 59, "59"},
           {"en-US", 100, "100"},
           {"en-US", 6000 / 60, "100"},
           {"en-US", 1500, "1500"},
           {"en-US", -5, "-05"},
           {"de-DE", 5, "05"},
           {"fr-FR", 2, "02"},
           {"fr-FR", 12345, "12345"}},
          formatTwoDigits);
}

TEST(NumberFormat, GeneralIsPlainDigits) {
    check({{"en-US", 0, "0"},
           {"en-US", 1500, "1500"},
           {"en-US", -3, "-3"},
           {"en-US", 2147483647, "2147483647"},
           {"en-US", -2147483648LL, "-2147483648"},
           {"de-DE", 1234567, "1234567"},
           {"fr-FR", 1500, "1500"}},
          formatGeneral);
}

// 125 seconds gives 125 / 60 = 2 and 125 % 60 = 5, hence 02:05. Minutes are not carried into
// hours, so 6000 seconds reads 100:00.
TEST(NumberFormat, ClockTextOfPart21) {
    // minutes "00" ":" seconds "00"
    auto clock = [](int timer) {
        Culture c;
        return formatTwoDigits(timer / 60, c) + ":" + formatTwoDigits(timer % 60, c);
    };
    EXPECT_EQ(clock(125), "02:05");
    EXPECT_EQ(clock(60), "01:00");
    EXPECT_EQ(clock(6000), "100:00");
    EXPECT_EQ(clock(59), "00:59");
    EXPECT_EQ(clock(0), "00:00");
}

// An unsupported format yields nullopt, which stays distinct from the empty string that zero gives
// under the grouped format. An empty format name and G both give the general format.
TEST(NumberFormat, FormatNumberNamesTheFormatsAsTheGameDoes) {
    Culture en;
    EXPECT_EQ(formatNumber(1500, "#,###,###", en), "1,500");
    EXPECT_EQ(formatNumber(0, "#,###,###", en), "");
    EXPECT_EQ(formatNumber(1500, "c", en), "$1,500.00");
    EXPECT_EQ(formatNumber(1500, "C", en), "$1,500.00");
    EXPECT_EQ(formatNumber(5, "00", en), "05");
    EXPECT_EQ(formatNumber(1500, "", en), "1500");
    EXPECT_EQ(formatNumber(1500, "G", en), "1500");
    EXPECT_EQ(formatNumber(1500, "#,##0.00", en), std::nullopt);
    EXPECT_EQ(formatNumber(1500, "x", en), std::nullopt);
}

}  // namespace
}  // namespace fw
