#pragma once
// Numbers given on the command line and in input scripts: plain decimal numbers ("0.5",
// "1e-3"), finite, within the bounds their option can honour. "nan", "inf", "0x10" and values
// past the bounds are errors that name what was expected, never a run that does nothing.

#include <optional>
#include <string>
#include <string_view>

namespace CLI {
class Validator;
}

namespace fw {

struct NumberBounds {
    double min = 0;
    double max = 0;
    bool minIncluded = true;  // false: the number must be above min

    bool contains(double value) const;  // false for nan
    // "from 0.001 to 1", "above 0 and at most 86400".
    std::string describe() const;
};

// The finite number the whole text spells in decimal, or none (also for nan, inf, and values
// beyond the range of a double).
std::optional<double> parseFiniteNumber(std::string_view text);

// Why the text is not a number within the bounds, or "" when it is.
std::string numberProblem(std::string_view text, const NumberBounds& bounds);

// The command line's check of a number option.
CLI::Validator numberWithin(const NumberBounds& bounds);

}  // namespace fw
