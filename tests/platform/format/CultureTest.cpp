// Choosing the culture: a setting, else LC_ALL or LANG, else en-US.

#include "format/Culture.h"

#include <gtest/gtest.h>

#include <map>

namespace fw {
namespace {

// The returned function owns the map, so the pointers it hands out stay valid as long as it lives.
// An unset variable gives null while one set to "" gives an empty string, a difference the choose
// cases rely on.
Culture::Environment environment(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](const char* name) -> const char* {
        auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}

TEST(Culture, TheDefaultIsEnUs) {
    EXPECT_EQ(Culture().name(), "en-US");
    EXPECT_EQ(Culture().currencyCode(), "USD");
}

TEST(Culture, NamesAreReadAsTagsOrPosixLocales) {
    // Encoding and modifier suffixes are dropped, underscores become hyphens and letter case is
    // normalised; a script such as Latn is kept.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"en-US", "en-US"},       {"de-DE", "de-DE"},           {"fr-FR", "fr-FR"},
        {"de_DE.UTF-8", "de-DE"}, {"fr_FR@euro", "fr-FR"},      {"en_GB.ISO-8859-1", "en-GB"},
        {"EN-us", "en-US"},       {"ja_JP.eucJP", "ja-JP"},     {"de", "de"},
        {"pt-BR", "pt-BR"},       {"sr-Latn-RS", "sr-Latn-RS"},
    };
    for (const auto& [name, tag] : cases) {
        SCOPED_TRACE(name);
        auto culture = Culture::fromName(name);
        ASSERT_TRUE(culture.has_value());
        EXPECT_EQ(culture->name(), tag);
    }
}

TEST(Culture, NotACultureIsNone) {
    for (const char* name : {"", "C", "POSIX", "C.UTF-8", "xx-YY", "not a locale", "en-US-!!",
                             "12345", "-", "_", ".UTF-8", "de DE"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Culture::fromName(name).has_value());
    }
}

TEST(Culture, TheCurrencyFollowsTheRegionOrTheLanguage) {
    EXPECT_EQ(Culture::fromName("de-DE")->currencyCode(), "EUR");
    EXPECT_EQ(Culture::fromName("de-CH")->currencyCode(), "CHF");
    EXPECT_EQ(Culture::fromName("en-GB")->currencyCode(), "GBP");
    EXPECT_EQ(Culture::fromName("ja-JP")->currencyCode(), "JPY");
    // With no region to go by, the language alone must lead to a currency.
    EXPECT_EQ(Culture::fromName("de")->currencyCode(), "EUR");
}

TEST(Culture, ChooseTakesTheSettingThenTheEnvironmentThenEnUs) {
    struct Case {
        std::string setting;
        std::map<std::string, std::string> env;
        std::string expected;
    };
    // An empty LC_ALL counts as unset and LANG is read. An LC_ALL of C.UTF-8 is set, though no
    // culture, so it ends the search at en-US without a look at LANG. A setting that names no
    // culture is passed over in favour of the environment.
    const std::vector<Case> cases = {
        {"de-DE", {{"LC_ALL", "fr_FR.UTF-8"}}, "de-DE"},
        {"", {{"LC_ALL", "fr_FR.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "fr-FR"},
        {"", {{"LANG", "de_DE.UTF-8"}}, "de-DE"},
        {"", {{"LC_ALL", ""}, {"LANG", "de_DE.UTF-8"}}, "de-DE"},
        {"", {{"LC_ALL", "C.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "en-US"},
        {"", {{"LANG", "POSIX"}}, "en-US"},
        {"", {}, "en-US"},
        {"no such culture", {{"LANG", "fr_FR.UTF-8"}}, "fr-FR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting + " / " + c.expected);
        EXPECT_EQ(Culture::choose(c.setting, environment(c.env)).name(), c.expected);
    }
}

TEST(Culture, EqualCulturesShareTheirData) {
    auto a = Culture::fromName("de_DE.UTF-8");
    auto b = Culture::fromName("de-DE");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, *b);
    // Compares addresses, not contents: two spellings of one culture must lead to the same data
    // object.
    EXPECT_EQ(&a->data(), &b->data());
    EXPECT_FALSE(*a == Culture());
}

}  // namespace
}  // namespace fw
