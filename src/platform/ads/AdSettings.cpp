/*
 * Turns the text of the fill option into sandbox settings, writing them only once the text has
 * been accepted.
 */
#include "ads/AdSettings.h"

#include <charconv>

namespace fw {

bool applyAdFill(std::string_view text, AdSandbox& sandbox) {
    constexpr std::pair<std::string_view, AdFill> kNames[] = {
        {"never", AdFill::Never}, {"always", AdFill::Always}, {"mix", AdFill::Mix}};
    for (const auto& [name, fill] : kNames) {
        // A bare "mix" is matched here and keeps the seed already set.
        if (text == name) {
            sandbox.fill = fill;
            return true;
        }
    }
    constexpr std::string_view kMix = "mix:";
    if (!text.starts_with(kMix)) return false;
    const std::string_view digits = text.substr(kMix.size());
    uint64_t seed = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seed);
    // "mix:12x" is refused because parsing stops at the x, short of the end.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return false;
    sandbox.fill = AdFill::Mix;
    sandbox.seed = seed;
    return true;
}

}  // namespace fw
