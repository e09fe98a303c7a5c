/*
 * Charges a purse and reports the payment in one step, so the purse and the spending mission move
 * together or not at all.
 */
#include "menus/CurrencyManager.h"

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "core/GameManager.h"

namespace {

bool Pay(int& purse, int amount, int mission) {
    if (purse < amount) return false;
    purse -= amount;
    // Counts payments, not the amount: paying 500 coins adds 1 to mission 7, the same as paying 5.
    EventManager::TriggerEvent(Events::MissionSystem, mission, 1);
    return true;
}

}  // namespace

bool CurrencyManager::checkCoin(int numberCoin) { return Pay(GameManager::totalCoin, numberCoin, kMissionSpendCoin); }

bool CurrencyManager::checkGem(int numberGem) { return Pay(GameManager::totalGem, numberGem, kMissionSpendGem); }
