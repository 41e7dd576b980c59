/*
 * Tests lines, trails and particle effects inside a running Runtime, plus the ribbon geometry that
 * lines and trails are drawn with. A test adds a component to a new object, sets its public
 * fields, then either asks for geometry directly or advances the runtime with Frames and inspects
 * the points or particles left. Most frames last 0.25 s, which binary floating point holds
 * exactly, so ages and counts can be worked out by hand. Particle tests also switch the runtime to
 * presenting, because systems emit nothing without it, and may script the cosmetic random source
 * to fix where particles appear.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/gfx/LineRenderer.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/Ribbon.h"
#include "engine/gfx/TrailRenderer.h"
#include "engine/math/Rotation.h"
#include "tests/engine/core/TraceComponent.h"
#include "tests/support/Near.h"

namespace engine {
namespace {

using enginetest::Near;

constexpr float kTolerance = 1e-4f;

// Adds to the shared runtime fixture a shortcut for an object that carries one component of the
// wanted type.
class EffectsTest : public enginetest::RuntimeTest {
protected:
    template <class T>
    T& Add(const std::string& name, glm::vec3 position = glm::vec3(0.0f)) {
        GameObject& object = scene.CreateObject(name);
        // Set before the component is added, so the component finds its object in place from its
        // first hook.
        object.transform().localPosition = position;
        return object.AddComponent<T>();
    }
};

// --- Lines -------------------------------------------------------------------------------------

TEST_F(EffectsTest, LocalLinePointsMoveWithTheObject) {
    LineRenderer& line = Add<LineRenderer>("Circle", {1, 2, 3});
    // With a scale of 2 and a quarter turn, local (1, 0, 0) becomes (2, 0, 0), then (0, 0, -2),
    // and lands on (1, 2, 1) after the move. Local (0, 0, 1) ends at (3, 2, 3). In world space the
    // points come back untouched.
    line.transform().localRotation = FromHeading(90);
    line.transform().localScale = glm::vec3(2.0f);
    line.SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    struct Case {
        bool useWorldSpace;
        std::vector<glm::vec3> expected;
    };
    const Case cases[] = {
        {true, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}},
        {false, {{1, 2, 3}, {1, 2, 1}, {3, 2, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.useWorldSpace ? "world space" : "local space");
        line.useWorldSpace = c.useWorldSpace;
        const std::vector<glm::vec3> world = line.GetWorldPositions();
        ASSERT_EQ(world.size(), c.expected.size());
        for (std::size_t i = 0; i < world.size(); ++i) {
            EXPECT_TRUE(Near(world[i], c.expected[i])) << "point " << i;
        }
    }
}

TEST_F(EffectsTest, LinePositionsCanBeCountedSetAndRefusedOutsideTheLine) {
    LineRenderer& line = Add<LineRenderer>("Line");
    LogCapture log(runtime.log());
    // New points start at the origin, which the checks on points 0 and 2 rely on.
    line.SetPositionCount(3);
    line.SetPosition(1, {4, 5, 6});
    // Valid indices run from 0 to count - 1. Index 3 and index -1 are refused with one logged
    // error each, and the line keeps its length and its points.
    line.SetPosition(3, {7, 8, 9});
    line.SetPosition(-1, {7, 8, 9});

    EXPECT_EQ(line.positionCount(), 3);
    EXPECT_TRUE(Near(line.GetPosition(0), {0, 0, 0}));
    EXPECT_TRUE(Near(line.GetPosition(1), {4, 5, 6}));
    EXPECT_TRUE(Near(line.GetPosition(2), {0, 0, 0}));
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find("index 3 outside 3 points"), std::string::npos);

    line.SetPositionCount(1);
    EXPECT_EQ(line.positionCount(), 1);
}

TEST_F(EffectsTest, LineRibbonFacesTheCameraAndTapersAlongItsLength) {
    LineRenderer& line = Add<LineRenderer>("Line");
    // Uneven spacing tells length from index: the middle point lies 2 of 10 units along, so its
    // share is 0.2, where counting points would give 0.5.
    line.SetPositions({{0, 0, 0}, {2, 0, 0}, {10, 0, 0}});
    line.startWidth = 1.0f;
    line.endWidth = 0.0f;
    line.startColor = {1, 0, 0, 1};
    line.endColor = {0, 0, 1, 0};
    // The camera lies in the plane z = 0 together with the line, so the band's width runs purely
    // along z.
    const glm::vec3 camera{5, 10, 0};

    const std::vector<Vertex> strip = line.BuildRibbon(camera);

    // Each point yields two neighbouring vertices, one for each side of the band.
    ASSERT_EQ(strip.size(), 6u);
    const float shares[] = {0.0f, 0.2f, 1.0f};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Vertex& a = strip[2 * i];
        const Vertex& b = strip[2 * i + 1];
        const glm::vec3 point = line.points[i];
        // Seen from above, a line along x spreads along z, centred on its point.
        EXPECT_NEAR(glm::distance(a.position, b.position), 1.0f - shares[i], kTolerance);
        EXPECT_TRUE(Near((a.position + b.position) * 0.5f, point));
        EXPECT_NEAR(a.position.x, point.x, kTolerance);
        EXPECT_NEAR(a.position.y, 0.0f, kTolerance);
        // Colour follows the same share of length as width; the middle point is (0.8, 0, 0.2, 0.8)
        // and 0.8 wide.
        EXPECT_TRUE(Near(a.color, glm::mix(line.startColor, line.endColor, shares[i])));
        EXPECT_TRUE(Near(a.normal, glm::normalize(camera - point)));
    }
}

// Four corners plus the closing one make five points and ten vertices. A line that loops and also
// repeats its first point must not be closed twice, which would add a pair of vertices and a
// segment without length.
TEST_F(EffectsTest, LoopingLineClosesOnItsFirstPoint) {
    LineRenderer& line = Add<LineRenderer>("Square");
    line.SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}});
    line.startWidth = line.endWidth = 0.2f;
    struct Case {
        const char* name;
        bool loop;
        bool closingPoint;
        std::size_t vertices;
    };
    const Case cases[] = {
        {"loop", true, false, 10},
        {"last point repeats the first", false, true, 10},
        {"loop with the first point repeated", true, true, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        line.loop = c.loop;
        // Drops the closing point that an earlier case may have added.
        line.points.resize(4);
        if (c.closingPoint) {
            line.points.push_back(line.points.front());
        }
        const std::vector<Vertex> strip = line.BuildRibbon({0.5f, 10, 0.5f});
        ASSERT_EQ(strip.size(), c.vertices);
        // The last pair has to coincide with the first, including the slant at the corner, or a
        // gap would show where the loop closes.
        EXPECT_TRUE(Near(strip[strip.size() - 2].position, strip[0].position));
        EXPECT_TRUE(Near(strip[strip.size() - 1].position, strip[1].position));
        // The corner is mitred across its neighbours: the band's sides sit on the diagonal.
        const glm::vec3 across = strip[1].position - strip[0].position;
        EXPECT_NEAR(std::abs(across.x), std::abs(across.z), kTolerance);
    }
}

// Six vertices form two quads of two triangles each. The second triangle of a quad is listed as 2,
// 1, 3 rather than 1, 2, 3, which keeps the winding the same as in 0, 1, 2.
TEST(RibbonTest, StripIndicesKeepTheFacingOfEveryTriangle) {
    EXPECT_EQ(StripTriangleIndices(6),
              (std::vector<std::uint32_t>{0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5}));
    // Two vertices are a single edge and one point has no direction, so neither gives anything to
    // draw.
    EXPECT_TRUE(StripTriangleIndices(2).empty());
    EXPECT_TRUE(BuildRibbon({{{0, 0, 0}, 1.0f, glm::vec4(1.0f)}}, {0, 1, 0}).empty());
}

// Here the line and the view direction are parallel, so their cross product is zero and cannot
// supply the direction of the width. The band must still get its full width of 2 instead of
// collapsing or turning into NaN.
TEST(RibbonTest, ViewAlongTheLineStillGivesAWideBand) {
    const std::vector<Vertex> strip = BuildRibbon(
        {{{0, 0, 0}, 2.0f, glm::vec4(1.0f)}, {{0, 0, 5}, 2.0f, glm::vec4(1.0f)}}, {0, 0, -10});
    ASSERT_EQ(strip.size(), 4u);
    EXPECT_NEAR(glm::distance(strip[0].position, strip[1].position), 2.0f, kTolerance);
    EXPECT_NEAR(glm::distance(strip[2].position, strip[3].position), 2.0f, kTolerance);
}

// --- Particles ---------------------------------------------------------------------------------

// Particles as they run while something draws the runtime.
class ParticleTest : public EffectsTest {
protected:
    // Without presenting, systems play but emit nothing, and the counts in these tests would stay
    // at zero.
    ParticleTest() { runtime.SetPresenting(true); }

    // A system that emits only what a test asks of it.
    ParticleSystem& Particles(glm::vec3 position = glm::vec3(0.0f)) {
        ParticleSystem& ps = Add<ParticleSystem>("Effect", position);
        // Cleared before any frame runs, so the system does not play by itself at Start and a test
        // decides when Play happens.
        ps.playOnAwake = false;
        ps.emission.rateOverTime = 0.0f;
        ps.emission.burstCount = 0;
        return ps;
    }
};

// Play releases the burst at once: no frame runs here, so the particles still have age 0 and their
// starting velocity.
TEST_F(ParticleTest, BurstEmitsExactlyItsCountInsideTheShape) {
    struct Case {
        const char* name;
        EmitterShape shape;
    };
    const Case cases[] = {{"sphere", EmitterShape::Sphere}, {"circle", EmitterShape::Circle}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An emitter away from the world's origin shows that particle positions are in world
        // space.
        const glm::vec3 origin{3, 4, 5};
        ParticleSystem& ps = Particles(origin);
        ps.emission.burstCount = 40;
        ps.shape.shapeType = c.shape;
        ps.shape.radius = 2.0f;
        ps.main.startSpeed = 3.0f;
        ps.main.startSize = 0.5f;
        ps.main.startLifetime = 1.5f;
        ps.Play();

        ASSERT_EQ(ps.particleCount(), 40u);
        float farthest = 0.0f;
        for (const Particle& p : ps.particles()) {
            const glm::vec3 out = p.position - origin;
            farthest = std::max(farthest, glm::length(out));
            EXPECT_LE(glm::length(out), 2.0f + kTolerance);
            EXPECT_NEAR(glm::length(p.velocity), 3.0f, kTolerance);
            // Particles leave along the line from the centre; very close to it that direction is
            // too imprecise to compare.
            if (glm::length(out) > 1e-3f) {
                EXPECT_TRUE(Near(glm::normalize(p.velocity), glm::normalize(out)));
            }
            if (c.shape == EmitterShape::Circle) {
                EXPECT_NEAR(p.position.y, origin.y, kTolerance);
            }
            EXPECT_EQ(p.size, 0.5f);
            EXPECT_EQ(p.lifetime, 1.5f);
            EXPECT_EQ(p.age, 0.0f);
        }
        // For an even spread, a particle lies within half the radius with a chance of 1/8 in the
        // sphere and 1/4 in the circle, so 40 of them together practically cannot.
        EXPECT_GT(farthest, 1.0f) << "spread over the shape, not heaped at its centre";
        runtime.Destroy(ps.gameObject());
    }
}

// Fixes the order and meaning of the draws. For the first case, 0.5 gives height 2 * 0.5 - 1 = 0,
// 0.25 turns from +z to +x, and the cube root of 0.125 is 0.5, which times the radius 2 gives (1,
// 0, 0). The roots keep particles evenly spread instead of crowded at the centre.
TEST_F(ParticleTest, CosmeticDrawsPlaceEachParticleInTheShape) {
    struct Case {
        const char* name;
        EmitterShape shape;
        std::vector<double> draws;
        float heading;
        glm::vec3 offset;  // from the emitter, radius 2
    };
    const Case cases[] = {
        // Sphere: height in [-1, 1], turn, then the cube root of the share of the volume.
        {"sphere, level, a quarter turn, an eighth of the volume",
         EmitterShape::Sphere,
         {0.5, 0.25, 0.125},
         0.0f,
         {1, 0, 0}},
        {"sphere, straight up, the whole volume",
         EmitterShape::Sphere,
         {1.0, 0.0, 1.0},
         0.0f,
         {0, 2, 0}},
        // Circle: turn, then the square root of the share of the area.
        {"circle, a half turn, a quarter of the area",
         EmitterShape::Circle,
         {0.5, 0.25},
         0.0f,
         {0, 0, -1}},
        {"circle on an object turned a quarter",
         EmitterShape::Circle,
         {0.5, 0.25},
         90.0f,
         {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec3 origin{3, 4, 5};
        ParticleSystem& ps = Particles(origin);
        ps.transform().localRotation = FromHeading(c.heading);
        ps.shape.shapeType = c.shape;
        ps.shape.radius = 2.0f;
        ps.main.startSpeed = 4.0f;
        ps.emission.burstCount = 1;
        // Queued right before Play, so that the single particle of the burst takes these values
        // and nothing else does.
        runtime.cosmeticRandom().QueueScripted(c.draws);
        ps.Play();

        // An empty queue shows that the whole script was used; a leftover value would also shift
        // the next case.
        EXPECT_EQ(runtime.cosmeticRandom().scriptedRemaining(), 0u);
        ASSERT_EQ(ps.particleCount(), 1u);
        EXPECT_TRUE(Near(ps.particles()[0].position, origin + c.offset));
        // Velocity points away from the centre, so it turns with the object just as the offset
        // does.
        EXPECT_TRUE(Near(ps.particles()[0].velocity, glm::normalize(c.offset) * 4.0f));
        runtime.Destroy(ps.gameObject());
    }
}

TEST_F(ParticleTest, ParticlesAgeFallAndDieAtTheirLifetime) {
    ParticleSystem& ps = Particles();
    ps.emission.burstCount = 5;
    ps.main.startLifetime = 1.0f;
    ps.main.startSpeed = 0.0f;
    ps.main.gravity = {0, -10, 0};
    ps.main.startColor = {1, 1, 1, 1};
    ps.main.endColor = {1, 0, 0, 0};
    // With no radius and no starting speed, gravity alone moves the particles.
    ps.shape.radius = 0.0f;
    ps.Play();

    struct Case {
        int frames;  // of 0.25 s, in all
        std::size_t alive;
    };
    // A particle dies on reaching its lifetime, not after passing it: the fourth frame brings the
    // age to exactly 1.0 and removes all five.
    const Case cases[] = {{1, 5}, {2, 5}, {3, 5}, {4, 0}};
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        // The table holds running totals, so only the difference to the previous row is run.
        Frames(c.frames - run, 0.25);
        run = c.frames;
        ASSERT_EQ(ps.particleCount(), c.alive);
        for (const Particle& p : ps.particles()) {
            const float age = 0.25f * static_cast<float>(c.frames);
            EXPECT_NEAR(p.age, age, kTolerance);
            EXPECT_TRUE(Near(p.velocity, {0, -10 * age, 0}));
            // Just the direction of the fall is checked, which leaves the choice of integration
            // step open.
            EXPECT_LT(p.position.y, 0.0f);
            // Age can serve as the share of the blend because the lifetime is 1 s.
            EXPECT_TRUE(Near(p.color, glm::mix(ps.main.startColor, ps.main.endColor, age)));
        }
    }
}

TEST_F(ParticleTest, StreamEmitsItsRateAndStopKeepsTheLiveParticles) {
    ParticleSystem& ps = Particles();
    ps.emission.rateOverTime = 10.0f;
    ps.main.startLifetime = 2.0f;
    ps.Play();
    Frames(4, 0.25);
    // A frame owes 2.5 particles, so the fraction must carry over to the next one. Rounding down
    // in each frame would give 8 after four frames.
    ASSERT_EQ(ps.particleCount(), 10u);

    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    // IsAlive stays true as long as live particles remain, even though the system no longer plays.
    EXPECT_TRUE(ps.IsAlive());
    EXPECT_EQ(ps.particleCount(), 10u);
    Frames(2, 0.25);
    EXPECT_EQ(ps.particleCount(), 10u) << "no new ones, none old enough to die";
    // The youngest particles came in the last frame before Stop; eight frames later they have
    // reached their 2 s.
    Frames(6, 0.25);
    EXPECT_EQ(ps.particleCount(), 0u);
    EXPECT_FALSE(ps.IsAlive());

    ps.Play();
    Frames(1, 0.25);
    EXPECT_GT(ps.particleCount(), 0u);
    // Clear is the counterpart of Stop: it removes the particles and leaves the system playing.
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0u);
    EXPECT_TRUE(ps.isPlaying());
}

// After 1.5 s the looping system has started a second cycle at 1 s, giving two bursts of 5 and 6
// streamed particles, 16 in all. The other one stops streaming at 1 s with 5 + 4 = 9.
TEST_F(ParticleTest, DurationEndsANonLoopingSystemAndRestartsALoopingOne) {
    struct Case {
        const char* name;
        bool loop;
        bool playingAfter;
        std::size_t emitted;  // after 1.5 s: bursts of 5 and 4 a second for 1 or 1.5 s
    };
    const Case cases[] = {
        {"once", false, false, 5 + 4},
        {"looping", true, true, 5 + 5 + 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem& ps = Particles();
        ps.main.duration = 1.0f;
        ps.main.loop = c.loop;
        // Longer than the test runs, so the number alive equals the number emitted.
        ps.main.startLifetime = 10.0f;
        ps.emission.burstCount = 5;
        ps.emission.rateOverTime = 4.0f;
        ps.Play();
        Frames(3, 0.25);
        EXPECT_TRUE(ps.isPlaying());
        Frames(3, 0.25);
        EXPECT_EQ(ps.isPlaying(), c.playingAfter);
        EXPECT_EQ(ps.particleCount(), c.emitted);
        runtime.Destroy(ps.gameObject());
    }
}

// Game logic and effects have separate random sources. If an effect drew from the game's source,
// it would shift the results of later game draws depending on what is shown on screen.
TEST_F(ParticleTest, EffectsDrawOnlyFromTheCosmeticRandomSource) {
    const std::uint64_t gameDraws = runtime.random().drawCount();
    const std::uint64_t cosmeticDraws = runtime.cosmeticRandom().drawCount();
    const EmitterShape shapes[] = {EmitterShape::Sphere, EmitterShape::Circle};
    for (EmitterShape shape : shapes) {
        ParticleSystem& ps = Particles();
        ps.shape.shapeType = shape;
        ps.emission.burstCount = 20;
        ps.emission.rateOverTime = 50.0f;
        ps.main.duration = 0.5f;
        ps.main.loop = true;
        ps.Play();
    }
    // Three seconds cover several 0.5 s cycles, so repeated bursts and the stream are both
    // included.
    Frames(30, 0.1);

    EXPECT_EQ(runtime.random().drawCount(), gameDraws);
    EXPECT_GT(runtime.cosmeticRandom().drawCount(), cosmeticDraws);
}

TEST_F(ParticleTest, PausedGameHoldsParticlesStill) {
    ParticleSystem& ps = Particles();
    ps.emission.burstCount = 3;
    ps.emission.rateOverTime = 10.0f;
    ps.Play();
    Frames(1, 0.25);
    // A copy, so that it keeps the state from before the pause while the system's own list may
    // change.
    const std::vector<Particle> before = ps.particles();

    // Frames still run at time scale 0, but they bring no game time: nothing ages, moves or is
    // emitted, and the cycle stays at the 0.25 s of the first frame.
    runtime.time().SetTimeScale(0.0f);
    Frames(10, 0.25);

    ASSERT_EQ(ps.particleCount(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(ps.particles()[i].age, before[i].age);
        EXPECT_TRUE(Near(ps.particles()[i].position, before[i].position));
    }
    EXPECT_EQ(ps.cycleTime(), 0.25f);
}

// Out of the camera's view a system holds still; in a runtime nothing draws it neither emits nor
// moves, and still plays for those who ask.
TEST_F(ParticleTest, UnseenSystemsHoldStillAndUndrawnOnesDoNothing) {
    ParticleSystem& ps = Particles();
    ps.emission.burstCount = 3;
    ps.emission.rateOverTime = 10.0f;
    ps.Play();
    Frames(1, 0.25);
    const std::vector<Particle> before = ps.particles();
    // Unlike a pause, this holds one system while game time goes on; the ages must not change over
    // a full second.
    ps.SetInView(false);
    Frames(4, 0.25);
    ASSERT_EQ(ps.particleCount(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(ps.particles()[i].age, before[i].age);
    }
    ps.SetInView(true);
    Frames(1, 0.25);
    EXPECT_GT(ps.particleCount(), before.size()) << "back in view, it runs on";

    runtime.SetPresenting(false);
    // Without presenting, Play still marks the system as playing, so code that waits on isPlaying
    // behaves the same, but no particles are made, whichever way it was started.
    for (const bool playOnAwake : {false, true}) {
        ParticleSystem& undrawn = Particles();
        undrawn.playOnAwake = playOnAwake;
        undrawn.emission.burstCount = 3;
        undrawn.emission.rateOverTime = 10.0f;
        undrawn.Play();
        Frames(4, 0.25);
        EXPECT_EQ(undrawn.particleCount(), 0u);
        EXPECT_TRUE(undrawn.isPlaying());
    }
}

// Playing and emitting are separate: with emission off, the system counts as playing while neither
// the burst nor the stream produces particles. The expected 5 is the burst of 3 plus 8 * 0.25 = 2.
TEST_F(ParticleTest, PlayOnAwakeStartsAtStartAndEmissionSwitchSilencesEverything) {
    struct Case {
        const char* name;
        bool playOnAwake;
        bool emissionEnabled;
        bool playing;
        std::size_t count;  // after a frame of 0.25 s: a burst of 3 and 2 from the stream
    };
    const Case cases[] = {
        {"plays on start", true, true, true, 5},
        {"waits to be played", false, true, false, 0},
        {"plays without emitting", true, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem& ps = Add<ParticleSystem>("Effect", {7, 0, 0});
        ps.playOnAwake = c.playOnAwake;
        ps.emission.enabled = c.emissionEnabled;
        ps.emission.burstCount = 3;
        ps.emission.rateOverTime = 8.0f;
        // No radius and no speed keep the particles at the spot where they were emitted, so their
        // position reveals the emitter's place at that moment.
        ps.shape.radius = 0.0f;
        ps.main.startSpeed = 0.0f;
        // Placed after creation, as a spawner does: the burst still comes out here.
        ps.transform().localPosition = {0, 0, 9};
        // The first frame runs Start, where playOnAwake takes effect, and then emits for 0.25 s.
        Frames(1, 0.25);
        EXPECT_EQ(ps.isPlaying(), c.playing);
        EXPECT_EQ(ps.particleCount(), c.count);
        for (const Particle& p : ps.particles()) {
            EXPECT_TRUE(Near(p.position, {0, 0, 9}));
        }
        runtime.Destroy(ps.gameObject());
    }
}

// --- Trails ------------------------------------------------------------------------------------

TEST_F(EffectsTest, TrailRecordsPlacesFartherThanTheMinimumDistance) {
    TrailRenderer& trail = Add<TrailRenderer>("Trail");
    trail.minVertexDistance = 0.1f;
    trail.time = 10.0f;
    // Distance is measured from the last recorded point: 0.05 is too near the origin, 0.2 is far
    // enough, and staying at 0.2 adds nothing.
    const glm::vec3 path[] = {{0, 0, 0}, {0.05f, 0, 0}, {0.2f, 0, 0}, {0.2f, 0, 0}, {1, 0, 0}};
    for (const glm::vec3& place : path) {
        trail.transform().localPosition = place;
        Frames(1, 0.25);
    }
    const std::vector<glm::vec3> expected = {{0, 0, 0}, {0.2f, 0, 0}, {1, 0, 0}};
    // Points are kept oldest first, and a new one has age 0 at the end of its frame. The first has
    // lived through four more frames, the second through two.
    const std::vector<float> ages = {1.0f, 0.5f, 0.0f};
    ASSERT_EQ(trail.points().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(Near(trail.points()[i].position, expected[i])) << i;
        EXPECT_NEAR(trail.points()[i].age, ages[i], kTolerance) << i;
    }
}

TEST_F(EffectsTest, TrailPointsGoAtTheirTimeAndHoldWhilePaused) {
    TrailRenderer& trail = Add<TrailRenderer>("Trail");
    trail.time = 1.0f;
    trail.startWidth = 1.0f;
    trail.endWidth = 0.0f;
    // Moves one unit before each frame, far enough that an emitting trail records a point every
    // time.
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            trail.transform().localPosition += glm::vec3(1, 0, 0);
            Frames(1, 0.25);
        }
    };
    step(8);
    // A point is dropped once its age reaches `time`, so the one that would now be 1.0 s old is
    // already gone.
    ASSERT_EQ(trail.points().size(), 4u) << "ages 0, 0.25, 0.5 and 0.75";
    EXPECT_NEAR(trail.points().front().age, 0.75f, kTolerance);
    EXPECT_TRUE(Near(trail.points().back().position, {8, 0, 0}));

    // The strip runs the other way from points(), newest first. Width follows age rather than
    // length: the oldest point is 0.75 of the way to endWidth, hence 0.25 wide.
    const std::vector<Vertex> strip = trail.BuildRibbon({6, 10, 0});
    ASSERT_EQ(strip.size(), 8u);
    EXPECT_NEAR(glm::distance(strip[0].position, strip[1].position), 1.0f, kTolerance)
        << "the newest point is as wide as the start";
    EXPECT_NEAR(glm::distance(strip[6].position, strip[7].position), 0.25f, kTolerance)
        << "the oldest has three quarters of its time behind it";

    runtime.time().SetTimeScale(0.0f);
    Frames(10, 0.25);
    EXPECT_EQ(trail.points().size(), 4u);
    EXPECT_NEAR(trail.points().front().age, 0.75f, kTolerance);
    runtime.time().SetTimeScale(1.0f);

    // The object keeps moving, but no points are added. Two frames take the ages 0.75 and 0.5 to
    // 1.25 and 1.0, which removes them; the other two go in the next two frames.
    trail.emitting = false;
    step(2);
    EXPECT_EQ(trail.points().size(), 2u) << "old ones go, no new ones come";
    step(2);
    EXPECT_TRUE(trail.points().empty());

    trail.emitting = true;
    // Recording picks up again after the break with one point for each frame, with nothing left of
    // the earlier trail.
    step(2);
    EXPECT_EQ(trail.points().size(), 2u);
    trail.Clear();
    EXPECT_TRUE(trail.points().empty());
}

}  // namespace
}  // namespace engine
