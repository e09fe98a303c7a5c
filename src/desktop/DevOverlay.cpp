/*
 * Records frame times in a ring and draws them with live engine and game state. Update fills the
 * ring, while Show adds or removes a render pass whose callback runs Draw. Draw asks FrameTimes
 * and Lines for fresh values each time, so nothing shown is cached between frames. The callback
 * holds a pointer to this component, so the pass must not outlive it.
 */
#include "desktop/DevOverlay.h"

#include "core/GameManager.h"
#include "desktop/DesktopSettings.h"
#include "gameplay/common/Directions.h"
#include "gameplay/common/MovePart.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "gameplay/hud/UIGamePlay.h"
#include "platform/input/Gamepad.h"
#include "platform/render/RenderModule.h"
#include "platform/scene/Engine.h"
#include "platform/time/Pause.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <fmt/format.h>

using platform::Color;
using platform::RectF;

void DevOverlay::Toggle() { Show(!shown_); }

void DevOverlay::Show(bool shown) {
    // Without this check a second Show(true) would add another pass and lose the id needed to
    // remove the first.
    if (shown == shown_) return;
    shown_ = shown;
    auto& render = platform::Engine::Current().Module<platform::RenderModule>();
    // Added when shown, so it is the last pass: over the interface that was built meanwhile.
    if (shown_) pass_ = render.AddOverlayPass([this](platform::Graphics& g) { Draw(g); });
    else render.RemoveOverlayPass(pass_);
}

// Takes the pass away while its captured pointer is still valid. Enabling the component again does
// not bring the overlay back.
void DevOverlay::OnDisable() { Show(false); }

void DevOverlay::Update() {
    frames_[static_cast<size_t>(next_)] = platform::Time::unscaledDeltaTime * 1000.f;
    // next_ is the slot written next, which holds the oldest time once the ring is full. count_
    // stops at kFrames.
    next_ = (next_ + 1) % kFrames;
    count_ = std::min(count_ + 1, kFrames);
}

std::vector<float> DevOverlay::FrameTimes() const {
    std::vector<float> out;
    // Starts count_ slots behind next_, and adding kFrames keeps the index from going negative.
    // After 3 frames the first index is (3 - 3 + 120) % 120 = 0; with a full ring and next_ at 5
    // it is 5, the oldest entry.
    for (int i = 0; i < count_; ++i) out.push_back(frames_[static_cast<size_t>((next_ - count_ + i + kFrames) % kFrames)]);
    return out;
}

std::vector<std::string> DevOverlay::Lines() const {
    auto& engine = platform::Engine::Current();
    std::vector<std::string> lines;
    auto times = FrameTimes();
    float mean = 0.f, worst = 0.f;
    for (float t : times) {
        mean += t;
        worst = std::max(worst, t);
    }
    if (!times.empty()) mean /= static_cast<float>(times.size());
    // The rate comes from the mean time, so 20 ms reads as 50 fps. A mean of 0, as before the
    // first Update, prints 0 fps instead of dividing by zero.
    lines.push_back(fmt::format("frame {:.1f} ms ({:.0f} fps), worst {:.1f} ms", mean, mean > 0.f ? 1000.f / mean : 0.f, worst));
    lines.push_back(fmt::format("scene {}, {} objects, time scale {:g}{}", engine.activeSceneName(), engine.AllObjects(false).size(),
                                platform::Time::timeScale, platform::Pause::AnyHeld() ? " (halted)" : ""));
    lines.push_back(fmt::format("pads {}, stick ({:.2f}, {:.2f})", platform::Gamepad::Connected(),
                                platform::Gamepad::LeftStick().x, platform::Gamepad::LeftStick().y));
    // A SwipeHeroes in the scene is what counts as a running stage. Without one, a single line
    // replaces the chain and stage lines.
    if (auto* chain = engine.FindObjectOfType<SwipeHeroes>()) {
        platform::Vector2 head = chain->Leader() ? chain->Leader()->position() : platform::Vector2{};
        lines.push_back(fmt::format("chain {} heroes, heading {}, leader ({:.2f}, {:.2f})", chain->Count(),
                                    Directions::NameOf(chain->strDirOld), head.x, head.y));
        lines.push_back(fmt::format("last request {:.2f} s ago, queued turn {}, {}", chain->timeClick,
                                    chain->queuedTurn == Direction::None ? "none" : Directions::NameOf(chain->queuedTurn),
                                    chain->isStop ? "stopped" : "steerable"));
        // The HUD's own number is preferred; the target computed from the stage number is used
        // only when the chain has no HUD.
        int target = chain->_UIGamePlay ? chain->_UIGamePlay->maxEnemies : GameManager::KillTargetOfStage(GameManager::stage);
        lines.push_back(fmt::format("stage {} ({} lap {}), kills {} (target {}), enemies {}", GameManager::stage,
                                    GameManager::MapNameOfStage(GameManager::stage), GameManager::LapOfStage(GameManager::stage),
                                    GameManager::killStage, target, GameManager::AllEnemies.size()));
        lines.push_back(fmt::format("speed {:.2f}, coins {}, run heroes {}", GameManager::speed, GameManager::coinStage,
                                    GameManager::listHeroBattle.size()));
    } else {
        lines.push_back(fmt::format("no stage; next stage {}, highest {}", GameManager::stage, GameManager::key_stage));
    }
    const auto& s = DesktopSettings::Current();
    lines.push_back(fmt::format("swipe {} px, turn buffer {}, reduced motion {}", s.swipeThreshold, s.turnBuffer ? "on" : "off",
                                s.reducedMotion ? "on" : "off"));
    return lines;
}

void DevOverlay::Draw(platform::Graphics& g) const {
    // Sizes follow the canvas scale but stop shrinking at 0.5: a factor of 1 gives 1.6, and 0.25
    // would give 0.4 and is raised.
    const float unit = std::max(0.5f, platform::Canvas::ScaleFactor(g.screenSize()) * 1.6f);
    const float pad = 10.f * unit, lineH = 24.f * unit, graphW = 2.f * unit * kFrames, graphH = 70.f * unit;
    auto lines = Lines();
    const float width = std::max(graphW, 560.f * unit) + 2 * pad;
    // The three pads lie above the graph, between graph and text, and below the text. At unit 1
    // with 8 lines the height is 70 + 192 + 30 = 292.
    RectF panel{pad, pad, width, graphH + lineH * static_cast<float>(lines.size()) + 3 * pad};
    g.FillRect(panel, Color{0.05f, 0.04f, 0.08f, 0.78f});

    // The graph: one bar per frame, with the lines of 60 and 30 frames a second.
    RectF graph{panel.x + pad, panel.y + pad, graphW, graphH};
    g.FillRect(graph, Color{0.f, 0.f, 0.f, 0.5f});
    auto times = FrameTimes();
    const float barW = graphW / kFrames;
    for (size_t i = 0; i < times.size(); ++i) {
        // Bars are cut at the top of the graph: 25 ms fills half the height, and 80 ms looks the
        // same as 50.
        float h = std::min(times[i], kGraphTopMs) / kGraphTopMs * graphH;
        // The limits sit just above 16.7 and 33.3 ms, so slight jitter at a steady 60 or 30 frames
        // a second does not change the colour.
        Color c = times[i] <= 17.5f ? Color::Hex(0x5fd36a) : times[i] <= 34.f ? Color::Hex(0xffd23f) : Color::Hex(0xff5a4a);
        g.FillRect({graph.x + barW * static_cast<float>(i), graph.y + graphH - h, std::max(1.f, barW - 1.f), h}, c);
    }
    // Drawn after the bars so that tall ones do not hide the lines, which fall at one third and
    // two thirds of the height.
    for (float ms : {1000.f / 60.f, 1000.f / 30.f})
        g.FillRect({graph.x, graph.y + graphH - ms / kGraphTopMs * graphH, graphW, std::max(1.f, unit)}, Color{1.f, 1.f, 1.f, 0.45f});

    platform::TextStyle style;
    style.size = 17.f * unit;
    style.bold = false;
    style.align = platform::TextAlign::MiddleLeft;
    // Each entry has exactly one row of lineH, so a wrapped line would run into the next.
    style.wrap = false;
    style.shadow = true;
    float y = graph.y + graphH + pad;
    for (const auto& line : lines) {
        g.DrawText(line, {panel.x + pad, y, width - 2 * pad, lineH}, style);
        y += lineH;
    }
}
