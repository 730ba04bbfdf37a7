#pragma once
// The day label of a bonus item, for the scene's own use: the bonus logic never reads it.

#include <cstdint>

enum class eDay : int32_t { Day_1 = 0, Day_2 = 1, Day_3 = 2, Day_4 = 3, Day_5 = 4 };
