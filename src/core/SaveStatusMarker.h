#pragma once
// A small "not saved" mark in the bottom-left corner of every screen, shown for as long as the
// player's progress is not reaching the disk and gone after the first save that does. It sits on a
// canvas of its own, above every scene's interface, lives for the whole process, and never takes a
// touch. The reason is in the log; the title screen says it in words once.
#include "platform/scene/Persistent.h"

namespace platform {
class GameObject;
}

class SaveStatusMarker : public platform::Persistent<SaveStatusMarker> {
public:
    static constexpr int kSortingOrder = 900;  // above the scenes' canvases

    platform::Ref<platform::GameObject> mark;  // shown while progress is not saved

    void Awake() override;
    void Update() override;

private:
    void Refresh();
};
