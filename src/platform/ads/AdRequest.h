#pragma once
// What a load of the request network asks for. The sandbox keeps it with the load (tests read it
// back) and fills whatever it asks; a real network would target with it.

#include <string>
#include <utility>
#include <vector>

namespace fw {

enum class AdGender { Unknown, Male, Female };

struct AdDate {
    int year = 0, month = 0, day = 0;
    friend bool operator==(const AdDate&, const AdDate&) = default;
};

struct AdRequest {
    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    AdGender gender = AdGender::Unknown;
    AdDate birthday;  // year 0: not given
    bool childDirected = false;
    std::vector<std::pair<std::string, std::string>> extras;
};

}  // namespace fw
