#pragma once
// Marks a strike effect that hangs on a hero (a slash, a thrust): it carries no data and does
// nothing by itself; the strike's damage is dealt by the hero that made it.
#include "platform/scene/Component.h"

class HitTargetController : public platform::Component {};
