#include "services/FinishAnim.h"

#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/GameObject.h"
#include "platform/util/Log.h"

using namespace platform;

void FinishAnim::Start() {
    if (!skeletonAnim) {
        // An effect that can never hear its end would stay on screen for the rest of the scene.
        skeletonAnim = GetComponent<SkeletonAnimation>();
        if (!skeletonAnim) {
            Log::Error("FinishAnim on '{}' has no skeleton animation to wait for (set skeletonAnim in its template); "
                       "the object stays", gameObject().name);
            return;
        }
    }
    listener_ = skeletonAnim->OnComplete([this](const std::string&) { Destroy(&gameObject()); });
}

void FinishAnim::OnDestroy() {
    if (skeletonAnim && listener_ != 0) skeletonAnim->RemoveOnComplete(listener_);
    listener_ = 0;
}
