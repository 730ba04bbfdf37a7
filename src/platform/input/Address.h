#pragma once
// Which web addresses the game may hand to the device's browser: only https: addresses with a
// host, written in printable ASCII without spaces. Anything else (another scheme, a file
// path, a command, control characters) is refused, so data can never make the game open a
// local file or run a program.

#include <string_view>

namespace fw {

bool isOpenableAddress(std::string_view address);

}  // namespace fw
