#include "platform/physics/ShapeOverlap.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

using platform::physics_detail::ShapesTouch;

namespace {

// Where b stands `gap` from touching a (negative: overlapping): a circle a in any direction, a box
// a (not turned) off one of its faces, anywhere along it.
b2Transform Near(std::mt19937& rng, b2Vec2 at, float extentA, float radiusB, bool boxA, float gap) {
    std::uniform_real_distribution<float> turn(0.f, 6.2831853f), along(-1.f, 1.f);
    const float d = extentA + radiusB + gap;
    b2Vec2 offset(d * std::cos(turn(rng)), 0.f);
    if (boxA) {
        const int face = static_cast<int>(turn(rng)) % 4;
        const float side = along(rng) * extentA;
        offset = face == 0 ? b2Vec2(d, side) : face == 1 ? b2Vec2(-d, side) : face == 2 ? b2Vec2(side, d) : b2Vec2(side, -d);
    } else {
        const float angle = turn(rng);
        offset.Set(d * std::cos(angle), d * std::sin(angle));
    }
    b2Transform xf;
    xf.Set(at + offset, turn(rng));
    return xf;
}

}  // namespace

// The quick answer for two circles, and the hand-over of a box with a circle, must agree with the
// test Box2D makes for a sensor pair (box first, as it pairs them) on every pair, the ones within a
// rounding of touching above all.
TEST(ShapeOverlap, AgreesWithBox2DOnPairsAtAndAroundTouching) {
    struct Case {
        const char* name;
        float radiusA, radiusB;  // a box's half extent when boxA is set
        bool boxA;
        float gapScale;  // how far from touching the pairs are spread
    };
    const Case cases[] = {
        {"equal circles near touching", 0.5f, 0.5f, false, 1e-5f},
        {"unequal circles near touching", 0.5f, 0.16f, false, 1e-5f},
        {"circles around the quick test's margin", 0.5f, 0.25f, false, 2e-3f},
        {"circles deep inside and far apart", 0.5f, 0.25f, false, 1.f},
        {"a box and a circle near touching", 0.45f, 0.5f, true, 1e-5f},
        {"a box and a circle around the margin", 0.45f, 0.2f, true, 2e-3f},
    };
    std::mt19937 rng(19);
    std::uniform_real_distribution<float> field(-20.f, 20.f), unit(-1.f, 1.f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        b2CircleShape circleA, circleB;
        circleA.m_radius = c.radiusA;
        circleB.m_radius = c.radiusB;
        b2PolygonShape box;
        box.SetAsBox(c.radiusA, c.radiusA);
        box.m_radius = 0.f;
        const b2Shape& a = c.boxA ? static_cast<const b2Shape&>(box) : circleA;
        int touching = 0, apart = 0;
        for (int i = 0; i < 20000; ++i) {
            b2Transform xfA;
            xfA.Set(b2Vec2(field(rng), field(rng)), c.boxA ? 0.f : field(rng));
            const b2Transform xfB = Near(rng, xfA.p, c.radiusA, c.radiusB, c.boxA, c.gapScale * unit(rng));
            const bool box2d = b2TestOverlap(&a, 0, &circleB, 0, xfA, xfB);
            ASSERT_EQ(ShapesTouch(a, xfA, circleB, xfB), box2d) << "pair " << i;
            ASSERT_EQ(ShapesTouch(circleB, xfB, a, xfA), c.boxA ? box2d : b2TestOverlap(&circleB, 0, &a, 0, xfB, xfA))
                << "pair " << i << " the other way round";
            (box2d ? touching : apart) += 1;
        }
        EXPECT_GT(touching, 1000);  // both answers were asked for, many times
        EXPECT_GT(apart, 1000);
    }
}

// The world's own box of a shape is Box2D's, float for float, for circles off their body's centre
// and boxes of any size, offset and angle, on bodies anywhere and turned any way.
TEST(ShapeOverlap, BoundsAreBox2DsOwnToTheBit) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> field(-300.f, 300.f), size(1e-4f, 12.f), offset(-3.f, 3.f), turn(-7.f, 7.f);
    auto bits = [](const b2AABB& b) {
        return std::array<uint32_t, 4>{std::bit_cast<uint32_t>(b.lowerBound.x), std::bit_cast<uint32_t>(b.lowerBound.y),
                                       std::bit_cast<uint32_t>(b.upperBound.x), std::bit_cast<uint32_t>(b.upperBound.y)};
    };
    for (int i = 0; i < 50000; ++i) {
        b2Transform xf;
        xf.Set(b2Vec2(field(rng), field(rng)), i % 5 == 0 ? 0.f : turn(rng));
        b2CircleShape circle;
        circle.m_p.Set(offset(rng), offset(rng));
        circle.m_radius = size(rng);
        b2PolygonShape box;
        box.SetAsBox(size(rng), size(rng), b2Vec2(offset(rng), offset(rng)), i % 3 == 0 ? 0.f : turn(rng));
        box.m_radius = i % 2 == 0 ? 0.f : b2_polygonRadius;
        for (const b2Shape* shape : {static_cast<const b2Shape*>(&circle), static_cast<const b2Shape*>(&box)}) {
            b2AABB box2d;
            shape->ComputeAABB(&box2d, xf, 0);
            ASSERT_EQ(bits(platform::physics_detail::ShapeBounds(*shape, xf)), bits(box2d)) << "shape " << i;
        }
    }
}
