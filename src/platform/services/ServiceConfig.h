#pragma once
// What the desktop services are configured with, from assets/services/services.json: the store's
// products (name, price text, what each grants) and the rating settings (support address, the
// store pages and the iOS app id). A phone build takes the same values from its stores' consoles.
//
// A file that is missing or broken is logged with its path and the place of the fault and leaves
// the configuration empty (no products: the test store reports itself not initialised); a
// product entry that lacks a name or price is logged and skipped, the others still count.
#include "platform/services/PurchaseService.h"

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

struct RatingSettings {
    std::string supportEmail;
    std::string iosAppId;
    std::string iosReviewPage;      // {0}: the iOS app id
    std::string androidDetailsPage; // {0}: the app's package identifier
    std::string desktopPage;        // where "rate" leads on the desktop
};

struct ServiceConfig {
    std::vector<ProductInfo> products;
    RatingSettings rating;
    bool loaded = false;

    static std::filesystem::path DefaultPath();
    static ServiceConfig Load(const std::filesystem::path& file);
    // Parses the file's text; `where` names it in the messages.
    static ServiceConfig Parse(const std::string& text, const std::string& where);
};

}  // namespace platform
