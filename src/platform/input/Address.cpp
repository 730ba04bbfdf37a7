/*
 * Decides whether an address may be opened by checking its length, scheme, characters and host in
 * turn. It only inspects the text and resolves nothing.
 */
#include "input/Address.h"

#include <cctype>

namespace fw {
namespace {

constexpr std::string_view kScheme = "https://";
constexpr std::size_t kMaxLength = 2048;

bool schemeMatches(std::string_view address) {
    if (address.size() < kScheme.size()) return false;
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(address[i])) != kScheme[i]) return false;
    }
    return true;
}

bool printableWithoutSpaces(std::string_view text) {
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes of 0x80 and up are refused too, so non-ASCII host names do not pass.
        if (u <= 0x20 || u >= 0x7f) return false;
    }
    return true;
}

}  // namespace

bool isOpenableAddress(std::string_view address) {
    if (address.size() > kMaxLength || !schemeMatches(address)) return false;
    if (!printableWithoutSpaces(address)) return false;
    const std::string_view rest = address.substr(kScheme.size());
    // The host part ends at the first slash, question mark or hash and still includes a port.
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    // A host, and no user name before it ("https://good.example@evil.example" hides where it
    // really goes).
    return !host.empty() && host.find('@') == std::string_view::npos && host.front() != ':';
}

}  // namespace fw
