#include "gameplay/screens/SystemLose.h"

#include "core/GameManager.h"
#include "platform/scene/SceneManager.h"

#include <string>
#include <utility>

void SystemLose::InitParam(int countEnemiesDie_, platform::Transform* pointParent_, std::vector<int> listHeroStart_) {
    countEnemiesDie = countEnemiesDie_;
    pointParent = pointParent_;
    listHeroStart = std::move(listHeroStart_);
    if (textKill) textKill->SetText(std::to_string(countEnemiesDie));
}

void SystemLose::OnclickBack() {
    GameManager::indexLoading = 0;
    platform::SceneManager::LoadScene("Loading");
}
