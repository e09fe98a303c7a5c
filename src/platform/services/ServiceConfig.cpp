/*
 * Turns JSON text into a ServiceConfig, and returns one even when reading or parsing fails. Load
 * reads the file and hands its text to Parse, which fills the products and the rating settings
 * independently, so a missing section leaves the other usable. Callers can tell from loaded
 * whether the text was a JSON object.
 */
#include "platform/services/ServiceConfig.h"

#include "platform/storage/Json.h"
#include "platform/storage/Paths.h"
#include "platform/util/Log.h"

#include <fstream>
#include <sstream>

namespace platform {
namespace {

// A missing key and a value of another type both give an empty string, so Parse needs one test for
// either.
std::string StringAt(const Json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only whole numbers count: 2.5 or a quoted "100" gives 0, the same as a missing key.
int IntAt(const Json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int>() : 0;
}

}  // namespace

std::filesystem::path ServiceConfig::DefaultPath() { return Paths::AssetsDir() / "services" / "services.json"; }

ServiceConfig ServiceConfig::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("no service configuration at '{}' (the test store has no products)", file.string());
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

ServiceConfig ServiceConfig::Parse(const std::string& text, const std::string& where) {
    ServiceConfig config;
    std::string error;
    auto json = JsonParse(text, &error);
    if (!json || !json->is_object()) {
        Log::Error("the service configuration '{}' does not load: {}", where,
                   json ? std::string("it is not a JSON object") : error);
        return config;
    }
    if (auto it = json->find("products"); it != json->end() && it->is_array()) {
        int index = 0;
        for (const Json& entry : *it) {
            ProductInfo p;
            if (entry.is_object()) {
                p.name = StringAt(entry, "name");
                p.price = StringAt(entry, "price");
                p.coins = IntAt(entry, "coins");
                p.gems = IntAt(entry, "gems");
                p.description = StringAt(entry, "description");
                p.title = StringAt(entry, "title");
            }
            // An entry that is not an object arrives here with blank fields and fails the same
            // test.
            if (p.name.empty() || p.price.empty())
                Log::Error("{}: product {} needs a \"name\" and a \"price\" text; it is left out", where, index);
            else
                config.products.push_back(std::move(p));
            // Rejected entries count too, so the logged index is the zero-based place in the list:
            // if the second of three entries lacks a price, the message names product 1 and the
            // other two are kept.
            ++index;
        }
    } else {
        Log::Error("{}: no \"products\" list", where);
    }
    if (auto it = json->find("rating"); it != json->end() && it->is_object()) {
        config.rating.supportEmail = StringAt(*it, "supportEmail");
        config.rating.iosAppId = StringAt(*it, "iosAppId");
        config.rating.iosReviewPage = StringAt(*it, "iosReviewPage");
        config.rating.androidDetailsPage = StringAt(*it, "androidDetailsPage");
        config.rating.desktopPage = StringAt(*it, "desktopPage");
    } else {
        Log::Error("{}: no \"rating\" settings (feedback and rating open nothing)", where);
    }
    // Set even when a section was absent or an entry was left out; the early return above leaves
    // it false.
    config.loaded = true;
    return config;
}

}  // namespace platform
