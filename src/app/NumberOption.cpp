/*
 * Parses numbers strictly and checks them against bounds. numberProblem joins the two into a
 * message that is empty on success, and numberWithin wraps it for CLI11, which reads an empty
 * string as valid.
 */
#include "NumberOption.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace fw {
namespace {

// %g keeps six significant digits and drops trailing zeros: 0.5 gives "0.5".
std::string shortText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

bool NumberBounds::contains(double value) const {
    // Comparisons with nan are false, so nan fails here.
    const bool aboveMin = minIncluded ? value >= min : value > min;
    return aboveMin && value <= max;
}

std::string NumberBounds::describe() const {
    if (minIncluded) return "from " + shortText(min) + " to " + shortText(max);
    return "above " + shortText(min) + " and at most " + shortText(max);
}

std::optional<double> parseFiniteNumber(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [used, ec] = std::from_chars(text.data(), end, value);
    // from_chars reads "0x10" as 0 and stops at the x, so used differs from end. It accepts "inf",
    // which isfinite then refuses.
    if (text.empty() || ec != std::errc() || used != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string numberProblem(std::string_view text, const NumberBounds& bounds) {
    const std::optional<double> value = parseFiniteNumber(text);
    if (value && bounds.contains(*value)) return {};
    return "must be a number " + bounds.describe() + ", not '" + std::string(text) + "'";
}

CLI::Validator numberWithin(const NumberBounds& bounds) {
    // The bounds are captured by copy, so the caller's may go away before parsing.
    return CLI::Validator([bounds](std::string& text) { return numberProblem(text, bounds); },
                          "NUMBER " + bounds.describe());
}

}  // namespace fw
