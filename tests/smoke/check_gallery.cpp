// Checks the gallery screenshot of a windowed run (see gallery.txt) is a real picture and not a
// blank or broken frame: the window's size, many different colours, the golden title text in the
// title band, the characters' rows and the art panel drawn. Usage: smoke_check_gallery WORK
#include "platform/render/RgbaImage.h"

#include <cstdio>
#include <set>
#include <string>

namespace {
int faults = 0;
void Fault(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    ++faults;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: smoke_check_gallery WORK\n");
        return 2;
    }
    std::string file = std::string(argv[1]) + "/gallery.png";
    platform::RgbaImage image = platform::RgbaImage::ReadPng(file);
    if (image.empty()) {
        std::fprintf(stderr, "no readable screenshot at %s\n", file.c_str());
        return 1;
    }
    if (image.width() != 540 || image.height() != 960)
        Fault("the screenshot is " + std::to_string(image.width()) + "x" + std::to_string(image.height()) + ", not 540x960");

    // Colours, quantised to 5 bits a channel: a blank or single-colour frame has a handful.
    std::set<int> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            auto p = image.At(x, y);
            colours.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
        }
    if (colours.size() < 400) Fault("only " + std::to_string(colours.size()) + " colours: the frame looks blank");

    // The title ("Hero Chain · Gallery", golden #ffd75a) sits in the top 60 pixels.
    int golden = 0;
    for (int y = 8; y < 60; ++y)
        for (int x = 0; x < image.width(); ++x) {
            auto p = image.At(x, y);
            if (p.r > 200 && p.g > 160 && p.g < 235 && p.b < 140) ++golden;
        }
    if (golden < 300) Fault("the title text is missing (" + std::to_string(golden) + " golden pixels)");

    // Characters between y 120 and 440 and the art panel below are not the background colour.
    auto busy = [&](int top, int bottom) {
        auto bg = image.At(2, 470);
        int differing = 0, total = 0;
        for (int y = top; y < bottom; y += 3)
            for (int x = 0; x < image.width(); x += 3) {
                auto p = image.At(x, y);
                ++total;
                if (std::abs(p.r - bg.r) + std::abs(p.g - bg.g) + std::abs(p.b - bg.b) > 60) ++differing;
            }
        return total ? static_cast<double>(differing) / total : 0.0;
    };
    if (busy(120, 440) < 0.08) Fault("the character rows look empty");
    if (busy(480, 940) < 0.4) Fault("the art panel looks empty");

    if (faults) return 1;
    std::printf("gallery screenshot: %zu colours, %d title pixels\n", colours.size(), golden);
    return 0;
}
