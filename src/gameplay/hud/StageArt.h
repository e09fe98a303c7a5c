#pragma once
// The world art a stage may show, for its loading to prepare (see platform::PreparedArt): every
// hero that may be in the chain (the run's, and those hero food may bring) in its tier's skin,
// and hero food showing each of those; the enemy kinds the stage's turns release (the tutorial
// dummy in the first-play tutorial) with everything they fire and show; the drops with their
// effects and the bomb power-up's blast at its support level. Read from the game's state as the
// stage is about to be built; it draws no random number and creates nothing.
#include "platform/render/PreparedArt.h"

class StageArt {
public:
    static platform::PreparedArt ForStage(int stage);
};
