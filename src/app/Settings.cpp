/*
 * Turns the JSON settings file into a Settings value that starts at its defaults and is
 * overwritten only by values that pass their check. Settings::read opens and parses the file,
 * takes the plain top-level keys itself and hands the "addresses" and "ads" blocks to the helpers,
 * which write straight into parts of the result. They share one errors list, to which each problem
 * is added with its file name and key, and reading then goes on with the next key. A key that no
 * code here looks up is passed over without an error.
 */
#include "Settings.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "input/Address.h"

namespace fw {
namespace {

// An absent block or key is no error and keeps the default. A bad address is reported and skipped,
// and the remaining keys are still read.
void readAddresses(const nlohmann::json& doc, const std::string& name, StoreAddresses& out,
                   std::vector<std::string>& errors) {
    auto a = doc.find("addresses");
    if (a == doc.end()) return;
    if (!a->is_object()) {
        errors.push_back(name + ": /addresses: expected an object of addresses");
        return;
    }
    // Each key is paired with a pointer to the member it fills, so one loop checks them all alike;
    // another address needs only a line here.
    const std::pair<const char*, std::string StoreAddresses::*> keys[] = {
        {"gamePage", &StoreAddresses::gamePage},
        {"developerPage", &StoreAddresses::developerPage},
        {"otherDeveloperPage", &StoreAddresses::otherDeveloperPage},
        {"privacyPolicy", &StoreAddresses::privacyPolicy}};
    for (const auto& [key, member] : keys) {
        auto v = a->find(key);
        if (v == a->end()) continue;
        // The type is tested first because get<std::string>() throws on a value of another type,
        // and this runs outside the try block in Settings::read.
        if (v->is_string() && isOpenableAddress(v->get<std::string>()))
            out.*member = v->get<std::string>();
        else
            errors.push_back(name + ": /addresses/" + key + ": expected an https: address");
    }
}

using Errors = std::vector<std::string>;

// A number of seconds or a share at doc[key], within [low, high]; else an error and no change.
void readNumber(const nlohmann::json& doc, const char* key, float low, float high, float& out,
                const std::string& where, Errors& errors) {
    const auto it = doc.find(key);
    if (it == doc.end()) return;
    // Both ends are allowed, and the comparison is made in double, before the value is narrowed to
    // float: with a high of 600, 600 passes and 600.5 is refused.
    if (it->is_number() && it->get<double>() >= low && it->get<double>() <= high) {
        out = it->get<float>();
        return;
    }
    // The casts print whole bounds, which suits the 0, 1 and 600 passed by readAds; a bound of 0.5
    // would be printed as 0.
    errors.push_back(where + key + ": expected a number from " +
                     std::to_string(static_cast<int>(low)) + " to " +
                     std::to_string(static_cast<int>(high)));
}

// Takes any string, an empty one included, without checking its form. An identifier of another
// type is reported and leaves its field as it was.
void readIds(const nlohmann::json& ids, AdIdentifiers& out, const std::string& where,
             Errors& errors) {
    if (!ids.is_object()) {
        errors.push_back(where + ": expected an object of identifiers");
        return;
    }
    const std::pair<const char*, std::string*> fields[] = {
        {"videoGameId", &out.videoGameId},
        {"videoPlacement", &out.videoPlacement},
        {"rewardedPlacement", &out.rewardedPlacement},
        {"requestAppId", &out.requestAppId},
        {"bannerUnit", &out.bannerUnit},
        {"interstitialUnit", &out.interstitialUnit},
        {"rewardedUnit", &out.rewardedUnit},
        {"callbackPlacement", &out.callbackPlacement}};
    for (const auto& [key, value] : fields) {
        const auto it = ids.find(key);
        if (it == ids.end()) continue;
        if (it->is_string())
            *value = it->get<std::string>();
        else
            errors.push_back(where + "/" + key + ": expected a string");
    }
}

void readAds(const nlohmann::json& ads, AdSettings& out, const std::string& name, Errors& errors) {
    // Ends in a slash so that a key can be added directly, as in "settings.json: /ads/closeAfter".
    // readIds gets its path without one and adds its own.
    const std::string where = name + ": /ads/";
    if (!ads.is_object()) {
        errors.push_back(name + ": /ads: expected an object of ad settings");
        return;
    }
    AdSandbox& s = out.sandbox;
    if (auto f = ads.find("fill"); f != ads.end())
        if (!f->is_string() || !applyAdFill(f->get<std::string>(), s))
            errors.push_back(where +
                             "fill: expected \"never\", \"always\", \"mix\" or \"mix:SEED\"");
    // Read after "fill", into the same sandbox, so an explicit "fillRate" here, like "seed" below,
    // has the last word over anything applyAdFill put in that field.
    readNumber(ads, "fillRate", 0, 1, s.fillRate, where, errors);
    readNumber(ads, "closeAfter", 0, 600, s.closeAfter, where, errors);
    readNumber(ads, "videoSeconds", 0, 600, s.videoSeconds, where, errors);
    readNumber(ads, "videoCloseAfter", 0, 600, s.videoCloseAfter, where, errors);
    if (auto l = ads.find("latency"); l != ads.end()) {
        // The order of the tests matters: the array and its size are checked before it is indexed,
        // and each element's type before it is converted. [0.5, 2] and [1, 1] pass; [2, 0.5] and
        // [1] do not.
        const bool pair = l->is_array() && l->size() == 2 && (*l)[0].is_number() &&
                          (*l)[1].is_number() && (*l)[0].get<double>() >= 0 &&
                          (*l)[0].get<double>() <= (*l)[1].get<double>() &&
                          (*l)[1].get<double>() <= 600;
        if (pair) {
            // Both ends are set together or not at all, so a refused pair cannot leave a new
            // minimum beside an old maximum.
            s.latencyMin = (*l)[0].get<float>();
            s.latencyMax = (*l)[1].get<float>();
        } else {
            errors.push_back(where +
                             "latency: expected [min, max] seconds, 0 <= min <= max <= 600");
        }
    }
    if (auto seed = ads.find("seed"); seed != ads.end()) {
        // True only for whole numbers written without a sign or fraction: 5 is taken, while -5,
        // 5.0 and "5" are errors.
        if (seed->is_number_unsigned())
            s.seed = seed->get<uint64_t>();
        else
            errors.push_back(where + "seed: expected a whole number from 0");
    }
    if (auto ids = ads.find("ids"); ids != ads.end()) readIds(*ids, out.ids, where + "ids", errors);
}

}  // namespace

// Errors are appended and the list is not cleared, so the caller may collect those of several
// reads. A file that cannot be opened gives the defaults with no error.
Settings Settings::read(const std::filesystem::path& file, std::vector<std::string>& errors) {
    Settings s;
    std::ifstream in(file);
    if (!in) return s;
    const std::string name = file.filename().string();
    nlohmann::json doc;
    try {
        // Only the parsing is guarded. Nothing has been written to s yet, so a syntax error
        // anywhere in the file gives back the defaults entire.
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
        // The conditional keeps get from being called on a value that is no string; a wrong type
        // and an unknown name then end in the same error.
        std::optional<Platform> platform =
            p->is_string() ? parsePlatform(p->get<std::string>()) : std::nullopt;
        if (platform)
            s.platform = *platform;
        else
            errors.push_back(name + ": /platform: expected \"desktop\", \"phone\" or \"editor\"");
    }
    if (auto c = doc.find("culture"); c != doc.end()) {
        // Any string is kept as it stands; whether it names a known culture is not checked here.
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
    if (auto a = doc.find("ads"); a != doc.end()) readAds(*a, s.ads, name, errors);
    return s;
}

}  // namespace fw
