#pragma once
// The menu's calls into the platform services, in one place: the store's rating page and external
// links. The rating service is not part of the game yet; until it is, the rate button says so in
// the log instead of opening anything.
#include <string>

namespace menu_services {

// Opens the store's page of the game through the rating service. False when it could not.
bool OpenStore();
// Hands a link to the device. False when it was refused or could not be opened (logged).
bool OpenLink(const std::string& url);

}  // namespace menu_services
