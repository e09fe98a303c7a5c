/*
 * Awake schedules the destruction, so a duration set later has no effect.
 */
#include "services/StatusController.h"

#include "platform/scene/GameObject.h"

using namespace platform;

void StatusController::Awake() { Destroy(&gameObject(), duration); }
