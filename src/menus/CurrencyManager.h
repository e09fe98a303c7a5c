#pragma once
// Pays with coins or gems when the player has enough: the one way screens spend them. A payment
// counts for the missions "spend coins" (7) and "spend gems" (6).
#include "platform/scene/Component.h"

class CurrencyManager : public platform::Component {
public:
    static constexpr int kMissionSpendGem = 6;
    static constexpr int kMissionSpendCoin = 7;

    // Subtracts `numberCoin` from the coins and returns true, or changes nothing and returns false.
    bool checkCoin(int numberCoin);
    // The same with gems.
    bool checkGem(int numberGem);
};
