#pragma once
// The menu's calls into the platform services, in one place: the store's page of the game (through
// the rating service, App::Rate) and external links.
#include <string>

namespace menu_services {

// Opens the store's page of the game through the rating service. False when the service has not
// been started (a scene loaded directly, tests): then it says so in the log.
bool OpenStore();
// Hands a web or mail link to the device; a link into another app (its own scheme) has no app to
// open it on the desktop and is only logged. False when nothing was opened.
bool OpenLink(const std::string& url);

}  // namespace menu_services
