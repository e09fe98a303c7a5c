#pragma once
// The stage scene "GamePlay": the map of the run's stage with its walls, the camera that follows
// the leader, the stage object (UIGamePlay, SetDataHeroes, SwipeHeroes, which builds the chain when
// it first becomes active) and the stage HUD with its controls.
//
// World layout: the map is 26 × 26 units centred on the origin; the walls' inner faces are at
// x = ±11 and y = ±11, so the play field is |x|, |y| ≤ 11 and a leader (a circle of radius 0.5)
// touching a wall stands 10.5 from the centre. StageView fits the camera and the arrow pad to the
// screen so that every wall shows when the chain is near it.
#include "platform/math/Vector2.h"

#include <string>

namespace platform {
class RectTransform;
class Transform;
}

class StageView;
class SwipeHeroes;
class UIGamePlay;

class GamePlayScene {
public:
    static constexpr const char* kSceneName = "GamePlay";
    static constexpr float kMapHalf = 13.f;    // half the map's side
    static constexpr float kFieldHalf = 11.f;  // where the walls' inner faces are
    static constexpr float kWallThickness = 4.f;
    // The arrow pad sits in the lower right corner of the safe area, under a right thumb, clear of
    // the walls (StageView places it).
    static constexpr float kArrowButtonSize = 140.f;  // canvas units

    // Builds the scene (the registered builder of "GamePlay"). The tutorial scene builds the same
    // stage for the first play (`forTutorial`: no warning that the chain takes no steering).
    static void Build(bool forTutorial = false);
    // The map background for a stage: "UIGamePlay/BgGP_" + its map's name.
    static std::string MapOfStage(int stage);
    // Names of the arrow buttons' objects, by direction index (0 up, 1 down, 2 right, 3 left).
    static std::string ArrowButtonName(int idDir);

    // The Ready board (the stage's name, "Ready?" and the hint) laid out `width` canvas units wide:
    // at kReadyBoardWidth each text on one line; narrower (beside a long starting chain on a
    // portrait phone) the board is taller, the name drawn smaller where it must and the hint on
    // up to three lines. Returns the board's height.
    static float LayOutReadyBoard(platform::RectTransform& board, float width);
    static constexpr float kReadyBoardWidth = 820.f;
    static constexpr float kReadyBoardNarrowest = 360.f;

private:
    // When the stage is opened directly (`--scene GamePlay`), the start-up scene has not run:
    // the tables, the stored progress and the records are prepared here the same way.
    static void PrepareData(bool forTutorial);
    // Which physics layers meet on the stage (see the rules there).
    static void SetLayerRules();
    static void BuildWalls(platform::Transform& parent);
    static void BuildHud(SwipeHeroes& swipe, UIGamePlay& hud, StageView& view);
};
