// Checks the three pictures of the services bench in a window (see services_look.txt): each a real
// frame of the window's size with no missing art, the test store's cream window in the middle of
// the confirmation, the house advert covering the whole window to its corners, and the rating
// dialog's row of gold stars. Usage: smoke_check_services_look WORK
#include "platform/render/RgbaImage.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>

namespace {

int faults = 0;
void Fault(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    ++faults;
}

using Pixel = platform::Rgba8;

// The share of pixels in the band [top, bottom) that match.
double Share(const platform::RgbaImage& image, int top, int bottom, const std::function<bool(Pixel)>& match) {
    int hits = 0, total = 0;
    for (int y = top; y < bottom; y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            ++total;
            hits += match(image.At(x, y));
        }
    return total ? static_cast<double>(hits) / total : 0.0;
}

platform::RgbaImage Load(const std::string& work, const std::string& name) {
    platform::RgbaImage image = platform::RgbaImage::ReadPng(work + "/" + name);
    if (image.empty()) {
        Fault("no readable screenshot " + name);
        return image;
    }
    if (image.width() != 540 || image.height() != 960)
        Fault(name + " is " + std::to_string(image.width()) + "x" + std::to_string(image.height()) + ", not 540x960");
    std::set<int> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            Pixel p = image.At(x, y);
            colours.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
        }
    if (colours.size() < 300) Fault(name + ": only " + std::to_string(colours.size()) + " colours, the frame looks blank");
    // Missing art is drawn as a magenta checker.
    double magenta = Share(image, 0, image.height(), [](Pixel p) { return p.r > 230 && p.g < 30 && p.b > 230; });
    if (magenta > 0.001) Fault(name + ": art is missing (magenta placeholder)");
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: smoke_check_services_look WORK\n");
        return 2;
    }
    const std::string work = argv[1];

    platform::RgbaImage purchase = Load(work, "purchase.png");
    if (!purchase.empty()) {
        double cream = Share(purchase, 260, 700, [](Pixel p) { return p.r > 225 && p.g > 205 && p.b > 160 && p.b < 245; });
        if (cream < 0.3) Fault("the confirmation's cream window is not in the middle (" + std::to_string(cream) + ")");
    }
    platform::RgbaImage advert = Load(work, "advert.png");
    if (!advert.empty()) {
        for (auto [x, y] : {std::pair{2, 2}, std::pair{537, 957}, std::pair{2, 957}}) {
            Pixel p = advert.At(x, y);
            if (std::abs(p.r - 0x1d) + std::abs(p.g - 0x12) + std::abs(p.b - 0x33) > 24)
                Fault("the advert does not cover the window at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        }
    }
    platform::RgbaImage rating = Load(work, "rating.png");
    if (!rating.empty()) {
        double gold = Share(rating, 250, 305, [](Pixel p) { return p.r > 220 && p.g > 170 && p.b < 110; });
        if (gold < 0.05) Fault("the rating dialog's stars are missing (" + std::to_string(gold) + ")");
    }
    if (faults) return 1;
    std::printf("the confirmation, the house advert and the rating dialog look right\n");
    return 0;
}
