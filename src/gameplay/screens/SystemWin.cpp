#include "gameplay/screens/SystemWin.h"

#include "core/GameManager.h"
#include "platform/scene/SceneManager.h"

void SystemWin::OnclickNext() {
    GameManager::indexLoading = 0;
    platform::SceneManager::LoadScene("Loading");
}
