#pragma once
// The stored boolean array: a boolean array kept as plain integer keys of the
// preference store. Part of the save format:
//
//   length key:  "BoolArray:L:" + name           the element count (an int)
//   element key: "BoolArray:" + name + index     1 or 0; the zero-based index in decimal,
//                                                directly after the name ("BoolArray:Owned3")
//
// The element prefix is "BoolArray:"; the length prefix is that prefix followed by "L:".
// Reading builds an array of the stored count (empty when the length key is absent or not
// positive); an element whose key is absent, or holds 0, reads as false. Like the scheme it
// follows, two arrays whose names run into each other's keys ("A1" element 2 and "A" element 12)
// share them: the game has one array, "Owned".

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "prefs/PreferenceStore.h"

namespace fw {

inline constexpr std::string_view kBoolArrayElementPrefix = "BoolArray:";
inline constexpr std::string_view kBoolArrayLengthPrefix = "BoolArray:L:";

// A stored length beyond this is taken as damaged and read as this many elements.
inline constexpr std::size_t kMaxBoolArrayLength = 1 << 16;

std::string boolArrayLengthKey(std::string_view name);
std::string boolArrayElementKey(std::string_view name, std::size_t index);

// Writes the length and every element. Element keys of a longer array written before are
// deleted, so the store holds exactly this array.
void setBoolArray(PreferenceStore& store, std::string_view name, const std::vector<bool>& values);
std::vector<bool> getBoolArray(const PreferenceStore& store, std::string_view name);

}  // namespace fw
