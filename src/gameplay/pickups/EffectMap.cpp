#include "gameplay/pickups/EffectMap.h"
