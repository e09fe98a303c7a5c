/*
 * Reads the fighter's map position from its transform, dropping the depth.
 */
#include "gameplay/common/Fighter.h"

#include "platform/scene/GameObject.h"

platform::Vector2 Fighter::Position() const { return transform().position(); }
