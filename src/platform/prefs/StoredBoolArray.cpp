/*
 * Spreads a boolean array over single integer keys of the preference store and gathers it again.
 * Writing and reading both get the stored length through one bounded helper, so a bad length can
 * neither size a huge vector nor drive a huge loop. Nothing here flushes; changes wait for the
 * store's next flush.
 */
#include "prefs/StoredBoolArray.h"

#include <algorithm>

#include "log/Log.h"

namespace fw {

std::string boolArrayLengthKey(std::string_view name) {
    std::string key(kBoolArrayLengthPrefix);
    key += name;
    return key;
}

std::string boolArrayElementKey(std::string_view name, std::size_t index) {
    std::string key(kBoolArrayElementPrefix);
    key += name;
    key += std::to_string(index);
    return key;
}

namespace {

std::size_t storedLength(const PreferenceStore& store, std::string_view name) {
    std::int32_t length = store.getInt(boolArrayLengthKey(name), 0);
    // Must come before the cast: -1 as std::size_t would be huge and read as 65536 elements.
    if (length <= 0) return 0;
    if (static_cast<std::size_t>(length) > kMaxBoolArrayLength) {
        log("stored boolean array ", name, ": length ", length, " is beyond ", kMaxBoolArrayLength,
            "; reading ", kMaxBoolArrayLength, " elements");
        return kMaxBoolArrayLength;
    }
    return static_cast<std::size_t>(length);
}

}  // namespace

void setBoolArray(PreferenceStore& store, std::string_view name, const std::vector<bool>& values) {
    // Read before the length key is overwritten: going from 5 elements to 3 deletes elements 3 and
    // 4.
    std::size_t old = storedLength(store, name);
    std::size_t count = std::min(values.size(), kMaxBoolArrayLength);
    for (std::size_t i = count; i < old; ++i) store.deleteKey(boolArrayElementKey(name, i));
    for (std::size_t i = 0; i < count; ++i)
        store.setInt(boolArrayElementKey(name, i), values[i] ? 1 : 0);
    store.setInt(boolArrayLengthKey(name), static_cast<std::int32_t>(count));
}

std::vector<bool> getBoolArray(const PreferenceStore& store, std::string_view name) {
    std::vector<bool> values(storedLength(store, name));
    // An element key holding a string also reads as false, through getInt's default.
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = store.getInt(boolArrayElementKey(name, i), 0) != 0;
    return values;
}

}  // namespace fw
