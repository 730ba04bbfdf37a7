#include "Settings.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "input/Address.h"

namespace fw {
namespace {

void readAddresses(const nlohmann::json& doc, const std::string& name, StoreAddresses& out,
                   std::vector<std::string>& errors) {
    auto a = doc.find("addresses");
    if (a == doc.end()) return;
    if (!a->is_object()) {
        errors.push_back(name + ": /addresses: expected an object of addresses");
        return;
    }
    const std::pair<const char*, std::string StoreAddresses::*> keys[] = {
        {"gamePage", &StoreAddresses::gamePage},
        {"developerPage", &StoreAddresses::developerPage},
        {"otherDeveloperPage", &StoreAddresses::otherDeveloperPage},
        {"privacyPolicy", &StoreAddresses::privacyPolicy}};
    for (const auto& [key, member] : keys) {
        auto v = a->find(key);
        if (v == a->end()) continue;
        if (v->is_string() && isOpenableAddress(v->get<std::string>()))
            out.*member = v->get<std::string>();
        else
            errors.push_back(name + ": /addresses/" + key + ": expected an https: address");
    }
}

}  // namespace

Settings Settings::read(const std::filesystem::path& file, std::vector<std::string>& errors) {
    Settings s;
    std::ifstream in(file);
    if (!in) return s;
    const std::string name = file.filename().string();
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        errors.push_back(name + ": not valid JSON: " + e.what());
        return s;
    }
    if (!doc.is_object()) {
        errors.push_back(name + ": expected an object of settings");
        return s;
    }
    if (auto p = doc.find("platform"); p != doc.end()) {
        std::optional<Platform> platform =
            p->is_string() ? parsePlatform(p->get<std::string>()) : std::nullopt;
        if (platform)
            s.platform = *platform;
        else
            errors.push_back(name + ": /platform: expected \"desktop\", \"phone\" or \"editor\"");
    }
    if (auto c = doc.find("culture"); c != doc.end()) {
        if (c->is_string())
            s.culture = c->get<std::string>();
        else
            errors.push_back(name + ": /culture: expected a culture name such as \"en-US\"");
    }
    if (auto m = doc.find("shadows"); m != doc.end()) {
        std::optional<ShadowMode> mode =
            m->is_string() ? parseShadowMode(m->get<std::string>()) : std::nullopt;
        if (mode)
            s.shadows = *mode;
        else
            errors.push_back(name + ": /shadows: expected \"auto\", \"map\", \"blobs\" or \"off\"");
    }
    readAddresses(doc, name, s.addresses, errors);
    return s;
}

}  // namespace fw
