// Checks the pictures of the screen-shape runs (see RunShapes.cmake): at every shape and after the
// window changed shape, every screen fills the window (no bar of the clear colour at any edge),
// the stage's HUD sits at the top of the window (its pause button in the top band), and the lose
// dim darkens the whole window, edges included.
// Usage: smoke_check_screen_shapes WORK WxH [WxH …]
#include "platform/render/RgbaImage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using platform::RgbaImage;

namespace {

int faults = 0;
void Fault(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    ++faults;
}

// What the renderer clears to, where nothing is drawn.
constexpr int kClear[3] = {0x14, 0x10, 0x1c};
constexpr int kMaxBar = 3;  // pixels of clear colour allowed at an edge (rounding)

bool IsClear(const RgbaImage& image, int x, int y) {
    auto p = image.At(x, y);
    return std::abs(p.r - kClear[0]) <= 6 && std::abs(p.g - kClear[1]) <= 6 && std::abs(p.b - kClear[2]) <= 6;
}

// How many rows (or columns) from an edge inward are (nearly) all clear colour.
int BarAt(const RgbaImage& image, int edge) {
    int w = image.width(), h = image.height();
    int lines = edge < 2 ? h : w, length = edge < 2 ? w : h;
    int bar = 0;
    for (int i = 0; i < lines / 2; ++i) {
        int clear = 0;
        for (int j = 0; j < length; ++j) {
            int line = edge == 0 || edge == 2 ? i : lines - 1 - i;  // 0 top, 1 bottom, 2 left, 3 right
            int x = edge < 2 ? j : line, y = edge < 2 ? line : j;
            if (IsClear(image, x, y)) ++clear;
        }
        if (clear * 100 < length * 95) break;
        ++bar;
    }
    return bar;
}

double Luminance(const RgbaImage& image, int x0, int y0, int x1, int y1) {
    double sum = 0;
    int n = 0;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2) {
            auto p = image.At(x, y);
            sum += 0.3 * p.r + 0.59 * p.g + 0.11 * p.b;
            ++n;
        }
    return n ? sum / n : 0.0;
}

RgbaImage Load(const std::string& file, int width, int height) {
    RgbaImage image = RgbaImage::ReadPng(file);
    if (image.empty()) Fault("no readable picture at " + file);
    else if (image.width() != width || image.height() != height)
        Fault(file + " is " + std::to_string(image.width()) + "x" + std::to_string(image.height()) + ", not " +
              std::to_string(width) + "x" + std::to_string(height));
    return image.width() == width && image.height() == height ? image : RgbaImage{};
}

void CheckFills(const RgbaImage& image, const std::string& name) {
    if (image.empty()) return;
    const char* edges[] = {"top", "bottom", "left", "right"};
    for (int e = 0; e < 4; ++e)
        if (int bar = BarAt(image, e); bar > kMaxBar)
            Fault(name + ": a bar of the clear colour " + std::to_string(bar) + " px wide at the " + edges[e]);
}

// The pause button (bright blue, top right) must start in the top band of the window.
void CheckHudAtTop(const RgbaImage& image, const std::string& name) {
    if (image.empty()) return;
    int w = image.width(), h = image.height();
    int top = -1;
    for (int y = 0; y < h / 4 && top < 0; ++y)
        for (int x = w * 3 / 4; x < w; ++x) {
            auto p = image.At(x, y);
            if (p.b > 170 && p.b > p.r + 70 && p.b > p.g + 20) {
                top = y;
                break;
            }
        }
    int band = std::max(12, h / 50);
    if (top < 0) Fault(name + ": no pause button in the top right quarter");
    else if (top > band) Fault(name + ": the HUD's pause button starts " + std::to_string(top) + " px below the top (want ≤ " + std::to_string(band) + ")");
    // The bar behind the counters darkens the very top of the window.
    if (double lum = Luminance(image, 0, 0, w * 3 / 4, std::max(4, h / 100)); lum > 110)
        Fault(name + ": the top edge is bright (" + std::to_string(int(lum)) + "): the HUD bar is not at the top");
}

// Every edge band of the lose picture is darker than the same band of the stage before it.
void CheckDimCoversAll(const RgbaImage& stage, const RgbaImage& lose, const std::string& name) {
    if (stage.empty() || lose.empty()) return;
    int w = stage.width(), h = stage.height();
    int bw = std::max(4, w / 20), bh = std::max(4, h / 20);
    struct Band {
        const char* what;
        int x0, y0, x1, y1;
    };
    const Band bands[] = {{"top", 0, 0, w, bh}, {"bottom", 0, h - bh, w, h}, {"left", 0, 0, bw, h}, {"right", w - bw, 0, w, h}};
    for (const Band& b : bands) {
        double before = Luminance(stage, b.x0, b.y0, b.x1, b.y1), after = Luminance(lose, b.x0, b.y0, b.x1, b.y1);
        if (after > before * 0.75 + 2)
            Fault(name + ": the lose dim does not cover the " + b.what + " edge (" + std::to_string(int(before)) + " → " +
                  std::to_string(int(after)) + ")");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: smoke_check_screen_shapes WORK WxH [WxH …]\n");
        return 2;
    }
    std::string work = argv[1];
    for (int i = 2; i < argc; ++i) {
        std::string shape = argv[i];
        int w = 0, h = 0;
        if (std::sscanf(shape.c_str(), "%dx%d", &w, &h) != 2) {
            Fault("not a shape: " + shape);
            continue;
        }
        std::string dir = work + "/" + shape + "/";
        // (The lose picture is dark by design, its dim over the dark HUD bar close to the clear
        // colour: it is checked against the stage picture instead.)
        for (const char* screen : {"title", "loading", "menu", "stage"})
            CheckFills(Load(dir + screen + ".png", w, h), shape + " " + screen);
        RgbaImage stage = Load(dir + "stage.png", w, h);
        CheckHudAtTop(stage, shape + " stage");
        CheckDimCoversAll(stage, Load(dir + "lose.png", w, h), shape);
    }
    std::string dir = work + "/resize/";
    CheckFills(Load(dir + "title-800x600.png", 800, 600), "resized to 800x600: title");
    CheckFills(Load(dir + "title-540x1170.png", 540, 1170), "resized to 540x1170: title");
    RgbaImage stage = Load(dir + "stage-800x600.png", 800, 600);
    CheckFills(stage, "resized to 800x600: stage");
    CheckHudAtTop(stage, "resized to 800x600: stage");
    if (faults) return 1;
    std::printf("every screen fills the window at %d shapes and after resizing; the HUD sits at the top\n", argc - 2);
    return 0;
}
