#include "prefabs/EnemyPrefabs.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "enemies/EnemyBase.h"
#include "enemies/EnemyTurning.h"
#include "enemies/HitFlash.h"
#include "engine/audio/FeedbackPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/gfx/IdleMotion.h"
#include "engine/gfx/InterpolatedTransform.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/Shaders.h"
#include "engine/widgets/Canvas.h"
#include "prefabs/ModelKit.h"
#include "prefabs/SceneLook.h"
#include "prefabs/WidgetBuilders.h"

namespace skerry {

using namespace kit;

namespace {

constexpr int kEnemyTypes = 20;
constexpr float kPi = 3.14159265f;

// Bosses are every fourth type: 4, 8, 12, 16 and 20. This decides the bar, the death burst and the
// camera shake, while the size comes from TypeScale, so a new boss needs both changed.
bool IsBoss(int id) {
    return id % 4 == 0;
}

// A pair of eyes: white balls with dark pupils, `apart` from each other, looking along +z.
void Eyes(engine::Mesh& m, glm::vec3 at, float apart, float size, glm::vec4 white = look::kWhite,
          glm::vec4 pupil = Rgb(0.06f, 0.06f, 0.08f)) {
    // Sides run over -1 and 1 here and in the other model parts, so one expression mirrors a
    // position, and an angle multiplied by side leans the opposite way.
    for (const float side : {-1.0f, 1.0f}) {
        // The spacing is measured between the centres: apart = 0.14 puts the eyes at x = -0.07 and
        // 0.07.
        const glm::vec3 eye = at + glm::vec3(side * apart * 0.5f, 0.0f, 0.0f);
        Put(m, Ball(white), eye, glm::vec3(size));
        // The pupil is smaller than the white and moved forward by 0.35 of its size, otherwise the
        // white would hide it.
        Put(m, Ball(pupil), eye + glm::vec3(0.0f, 0.0f, size * 0.35f), glm::vec3(size * 0.55f));
    }
}

// Three thin legs a side under a body of half width `half`.
void Legs(engine::Mesh& m, float half, float height, glm::vec4 color, float spread = 0.12f) {
    for (const float side : {-1.0f, 1.0f}) {
        for (int i = -1; i <= 1; ++i) {
            // The legs start just outside the body: half = 0.22 gives x = 0.26, and the default
            // spread sets them at z = -0.12, 0 and 0.12.
            Put(m, Block(color), {side * (half + 0.04f), height * 0.5f, i * spread},
                {0.16f, 0.04f, 0.04f}, {0.0f, 0.0f, side * 35.0f});
        }
    }
}

// A crab: a wide low body, two claws held forward and stalked eyes.
engine::Mesh Crab(glm::vec4 shell, glm::vec4 claw, float bodyHeight, float clawSize) {
    // Only the body's height and the claws' size vary between crabs; the positions are fixed.
    // Callers that add a crust, spikes or a crown rely on those fixed positions.
    engine::Mesh m;
    Legs(m, 0.22f, 0.18f, engine::ShadeColor(shell, 0.7f));
    Put(m, Ball(shell), {0.0f, 0.18f, 0.0f}, {0.52f, bodyHeight, 0.4f});
    for (const float side : {-1.0f, 1.0f}) {
        Put(m, Block(engine::ShadeColor(claw, 0.8f)), {side * 0.2f, 0.17f, 0.2f},
            {0.06f, 0.06f, 0.16f}, {side * -30.0f, 0.0f, 0.0f});
        // The claw keeps its proportions as it grows: clawSize 0.12 gives 0.12 wide, 0.096 high
        // and 0.144 long.
        Put(m, Ball(claw), {side * 0.27f, 0.19f, 0.3f},
            glm::vec3(clawSize, clawSize * 0.8f, clawSize * 1.2f));
        // The stalk stands at x = 0.07 and z = 0.12, exactly below the eye placed there by the
        // spacing of 0.14 further down. Move the two together.
        Put(m, Rod(engine::ShadeColor(shell, 0.8f)), {side * 0.07f, 0.22f, 0.12f},
            {0.025f, 0.14f, 0.025f});
    }
    Eyes(m, {0.0f, 0.37f, 0.12f}, 0.14f, 0.07f);
    return m;
}

// A shrimp: body segments shrinking towards a fanned tail, whiskers forward.
engine::Mesh Shrimp(glm::vec4 body, glm::vec4 accent, float clawSize) {
    engine::Mesh m;
    for (int i = 0; i < 5; ++i) {
        // From head to tail the size falls from 0.22 to 0.10, while the centres move back from z =
        // 0.14 to -0.34 and rise from 0.20 to 0.28.
        const float s = 0.22f - 0.03f * static_cast<float>(i);
        Put(m, Ball(i % 2 == 0 ? body : engine::ShadeColor(body, 0.85f)),
            {0.0f, 0.2f + 0.02f * static_cast<float>(i), 0.14f - 0.12f * static_cast<float>(i)},
            {s, s * 0.9f, s * 1.1f});
    }
    // The tail fan takes the place a sixth segment would have: y = 0.2 + 0.02 * 5 = 0.30 and z =
    // 0.14 - 0.12 * 5 = -0.46. Changing the number or spacing of the segments means moving it as
    // well.
    Put(m, Block(accent), {0.0f, 0.3f, -0.46f}, {0.24f, 0.03f, 0.12f}, {0.0f, -20.0f, 0.0f});
    for (const float side : {-1.0f, 1.0f}) {
        Put(m, Block(accent), {side * 0.05f, 0.32f, 0.38f}, {0.015f, 0.015f, 0.34f},
            {side * 12.0f, -25.0f, 0.0f});
        // A claw size of 0 leaves the forelimbs off, as type 2 asks; type 13 passes 0.14 and gets
        // them.
        if (clawSize > 0.0f) {
            Put(m, Block(accent), {side * 0.09f, 0.22f, 0.3f}, {0.05f, clawSize, 0.05f},
                {0.0f, 30.0f, 0.0f});
            // The tip sits half an arm's length above the arm's centre, so it follows the upper
            // end when clawSize changes: 0.14 puts it at y = 0.29.
            Put(m, Spike(accent), {side * 0.09f, 0.22f + clawSize * 0.5f, 0.34f},
                {0.06f, clawSize * 0.7f, 0.06f}, {0.0f, 70.0f, 0.0f});
        }
    }
    Legs(m, 0.05f, 0.16f, engine::ShadeColor(body, 0.7f), 0.09f);
    Eyes(m, {0.0f, 0.3f, 0.24f}, 0.12f, 0.06f, look::kWhite, Rgb(0.05f, 0.05f, 0.05f));
    return m;
}

// A long body of balls swaying side to side along z.
void Serpentine(engine::Mesh& m, int segments, float size, float length, glm::vec4 a, glm::vec4 b,
                float height) {
    for (int i = 0; i < segments; ++i) {
        // Runs from 0 at the head to 1 at the tail. It needs at least two segments, because one
        // would divide zero by zero.
        const float t = static_cast<float>(i) / static_cast<float>(segments - 1);
        // The tail ball ends at 55 percent of the head's size: 0.16 shrinks to 0.088.
        const float s = size * (1.0f - 0.45f * t);
        // One full sine wave along the body, with a sway of 0.72 times the size. At t = 0 the sine
        // is zero, so the head stays on the centre line, where the caller can place eyes without
        // knowing the sway. A length of 0.8 runs from z = 0.4 to -0.4.
        Put(m, Ball(i % 2 == 0 ? a : b),
            {0.18f * std::sin(t * kPi * 2.0f) * size * 4.0f, height, length * (0.5f - t)},
            glm::vec3(s));
    }
}

// Humanoid bulk: legs, torso, arms and a head.
void Figure(engine::Mesh& m, glm::vec4 body, glm::vec4 limbs, glm::vec4 head, float width) {
    // Width spreads the figure sideways only; heights and depths are fixed. At width 0.5 the legs
    // stand at x = 0.11 and the arms at 0.31 on either side.
    for (const float side : {-1.0f, 1.0f}) {
        Put(m, Block(limbs), {side * width * 0.22f, 0.12f, 0.0f}, {width * 0.3f, 0.24f, 0.2f});
        Put(m, Block(limbs), {side * width * 0.62f, 0.34f, 0.02f}, {width * 0.22f, 0.3f, 0.18f},
            {0.0f, 0.0f, side * 10.0f});
    }
    Put(m, engine::MakeBevelledBox(glm::vec3(1.0f), 0.15f, body, engine::ShadeColor(body, 0.85f)),
        {0.0f, 0.38f, 0.0f}, {width, 0.32f, 0.3f});
    // The head's centre stays at y = 0.62 for any width, and the callers' eyes, bandana and crowns
    // are placed by that height.
    Put(m, Ball(head), {0.0f, 0.62f, 0.02f}, glm::vec3(0.2f));
}

// A crown of spikes around a circle of `radius` at height `y`.
void Crown(engine::Mesh& m, float y, float radius, int spikes, float size, glm::vec4 color) {
    for (int i = 0; i < spikes; ++i) {
        // The first spike stands at the front, towards +z, and the rest follow at equal angles:
        // six spikes are 60 degrees apart. With a count of zero the loop adds nothing.
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(spikes);
        Put(m, Spike(color), {radius * std::sin(a), y, radius * std::cos(a)},
            {size * 0.5f, size, size * 0.5f});
    }
}

// Tentacles laid out around the body, curling up at their tips.
void Tentacles(engine::Mesh& m, int count, float length, float thickness, float y,
               glm::vec4 color) {
    for (int i = 0; i < count; ++i) {
        // The extra 22.5 degrees is half the step between eight arms, so they lie at 22.5, 67.5
        // and so on, and none points straight ahead beneath the face.
        const float heading = 360.0f * static_cast<float>(i) / static_cast<float>(count) + 22.5f;
        const float a = glm::radians(heading);
        // The outward direction uses the same heading that turns the spike, so the arm and the
        // ball near its tip stay in line.
        const glm::vec3 out(std::sin(a), 0.0f, std::cos(a));
        Put(m, Spike(color), out * (length * 0.15f) + glm::vec3(0.0f, y, 0.0f),
            {thickness, length, thickness}, {heading, 100.0f, 0.0f});
        // The ball lies at 85 percent of the arm's length and half its height: an arm of 0.55 has
        // it about 0.47 out from the middle.
        Put(m, Ball(engine::ShadeColor(color, 1.15f)),
            out * (length * 0.85f) + glm::vec3(0.0f, y * 0.5f, 0.0f), glm::vec3(thickness * 0.7f));
    }
}

// Gives the model at its drawing size, before TypeScale enlarges it, so measures in the cases
// compare with each other but not with world units. Each case returns its own mesh.
engine::Mesh Model(int id) {
    engine::Mesh m;
    switch (id) {
        case 1:  // Shore Crab: small, orange-red
            return Crab(Rgb(0.93f, 0.36f, 0.2f), Rgb(0.98f, 0.5f, 0.28f), 0.22f, 0.12f);
        case 2:  // Skitter Shrimp: slender, pink
            return Shrimp(Rgb(0.98f, 0.6f, 0.66f), Rgb(1.0f, 0.82f, 0.8f), 0.0f);
        case 3: {  // Shellback Crab: a tall brown dome
            m = Crab(Rgb(0.5f, 0.33f, 0.2f), Rgb(0.72f, 0.48f, 0.3f), 0.42f, 0.15f);
            // The plate lies on the raised shell, slightly behind the middle, leaving room for the
            // eyes that Crab has already placed in front.
            Put(m,
                engine::MakeBevelledBox(glm::vec3(1.0f), 0.2f, Rgb(0.64f, 0.46f, 0.28f),
                                        Rgb(0.4f, 0.26f, 0.16f)),
                {0.0f, 0.36f, -0.02f}, {0.3f, 0.08f, 0.24f});
            return m;
        }
        case 4: {  // Tide King Crab: crimson giant with golden spikes and a crown
            m = Crab(Rgb(0.62f, 0.07f, 0.1f), Rgb(0.85f, 0.16f, 0.14f), 0.3f, 0.2f);
            for (int i = -1; i <= 1; ++i) {
                Put(m, Spike(look::kGold), {0.14f * i, 0.3f, -0.08f}, {0.06f, 0.14f, 0.06f},
                    {0.0f, -25.0f, 0.0f});
            }
            Crown(m, 0.36f, 0.08f, 6, 0.1f, look::kGold);
            return m;
        }
        case 5: {  // Reef Eel: long, yellow-green
            Serpentine(m, 7, 0.16f, 0.8f, Rgb(0.62f, 0.8f, 0.2f), Rgb(0.4f, 0.62f, 0.16f), 0.13f);
            Put(m, Spike(Rgb(0.95f, 0.85f, 0.2f)), {0.0f, 0.22f, 0.1f}, {0.04f, 0.12f, 0.2f});
            Eyes(m, {0.0f, 0.2f, 0.46f}, 0.1f, 0.05f, Rgb(1.0f, 0.95f, 0.3f));
            return m;
        }
        case 6: {  // Barnacle Brute: a stocky grey-blue figure crusted in white
            Figure(m, Rgb(0.4f, 0.48f, 0.56f), Rgb(0.3f, 0.36f, 0.42f), Rgb(0.44f, 0.52f, 0.6f),
                   0.5f);
            // Four of the points lie on the front of the torso and the last, at y = 0.7, on the
            // head. They are set by hand for a width of 0.5 and do not follow another width.
            for (const glm::vec3 at :
                 {glm::vec3(-0.14f, 0.46f, 0.15f), glm::vec3(0.1f, 0.34f, 0.15f),
                  glm::vec3(0.18f, 0.5f, 0.12f), glm::vec3(-0.04f, 0.28f, 0.15f),
                  glm::vec3(0.02f, 0.7f, 0.14f)}) {
                Put(m, engine::MakeCone(0.5f, 1.0f, 6, look::kWhite), at, {0.07f, 0.05f, 0.07f},
                    {0.0f, 90.0f, 0.0f});
            }
            Eyes(m, {0.0f, 0.64f, 0.17f}, 0.1f, 0.05f);
            return m;
        }
        case 7: {  // Jelly Drifter: a pale cyan dome trailing tentacles
            Put(m, Ball(Rgb(0.55f, 0.88f, 0.95f)), {0.0f, 0.42f, 0.0f}, {0.4f, 0.28f, 0.4f});
            Put(m, Ball(Rgb(0.95f, 0.55f, 0.8f)), {0.0f, 0.44f, 0.0f}, {0.18f, 0.14f, 0.18f});
            // Six tentacles, one every 60 degrees on a circle of radius 0.12, which keeps them
            // under the dome of width 0.4.
            for (int i = 0; i < 6; ++i) {
                const float a = 2.0f * kPi * static_cast<float>(i) / 6.0f;
                Put(m, Rod(Rgb(0.7f, 0.9f, 0.98f)),
                    {0.12f * std::sin(a), 0.05f, 0.12f * std::cos(a)}, {0.03f, 0.3f, 0.03f});
            }
            return m;
        }
        case 8: {  // Deep Kraken: a towering purple head over eight arms, yellow eyes
            Tentacles(m, 8, 0.55f, 0.12f, 0.12f, Rgb(0.45f, 0.12f, 0.32f));
            Put(m, Ball(Rgb(0.5f, 0.14f, 0.36f)), {0.0f, 0.42f, 0.0f}, {0.42f, 0.62f, 0.42f});
            Eyes(m, {0.0f, 0.42f, 0.18f}, 0.2f, 0.1f, Rgb(1.0f, 0.85f, 0.1f),
                 Rgb(0.1f, 0.0f, 0.0f));
            Crown(m, 0.7f, 0.1f, 5, 0.12f, Rgb(0.3f, 0.05f, 0.2f));
            return m;
        }
        case 9: {  // Spiny Urchin: a dark violet ball bristling with spikes
            Put(m, Ball(Rgb(0.32f, 0.16f, 0.42f)), {0.0f, 0.22f, 0.0f}, glm::vec3(0.36f));
            for (int ring = 0; ring < 3; ++ring) {
                for (int i = 0; i < 6; ++i) {
                    // Each ring is turned 30 degrees against the one before, half the 60 degree
                    // step, so its spikes stand in the gaps of its neighbour.
                    const float heading = 60.0f * static_cast<float>(i) + 30.0f * ring;
                    // The spikes share the ball's centre and differ only in direction: the three
                    // rings tilt by 40, 85 and 130 degrees, which covers the top, the sides and
                    // the underside.
                    Put(m, Spike(Rgb(0.62f, 0.4f, 0.78f)), {0.0f, 0.22f, 0.0f},
                        {0.05f, 0.3f, 0.05f}, {heading, 40.0f + 45.0f * ring, 0.0f});
                }
            }
            return m;
        }
        case 10: {  // Saltwater Raider: a navy coat, red bandana and a gold cutlass
            Figure(m, Rgb(0.14f, 0.2f, 0.42f), Rgb(0.26f, 0.2f, 0.16f), Rgb(0.92f, 0.74f, 0.58f),
                   0.42f);
            Put(m, Ball(Rgb(0.86f, 0.12f, 0.12f)), {0.0f, 0.69f, 0.0f}, {0.21f, 0.1f, 0.21f});
            Put(m, Block(look::kGold), {0.28f, 0.4f, 0.16f}, {0.03f, 0.04f, 0.36f},
                {0.0f, -30.0f, 0.0f});
            Eyes(m, {0.0f, 0.64f, 0.09f}, 0.08f, 0.04f);
            return m;
        }
        case 11: {  // Hammerhead: a grey shark with its hammer and a tall fin
            Put(m, Ball(Rgb(0.5f, 0.58f, 0.66f)), {0.0f, 0.22f, 0.0f}, {0.26f, 0.24f, 0.74f});
            Put(m, Ball(look::kWhite), {0.0f, 0.17f, 0.02f}, {0.2f, 0.12f, 0.6f});
            Put(m, Block(Rgb(0.45f, 0.52f, 0.6f)), {0.0f, 0.24f, 0.36f}, {0.46f, 0.07f, 0.12f});
            Put(m, Spike(Rgb(0.42f, 0.5f, 0.58f)), {0.0f, 0.3f, -0.02f}, {0.04f, 0.26f, 0.18f});
            Put(m, Spike(Rgb(0.42f, 0.5f, 0.58f)), {0.0f, 0.24f, -0.4f}, {0.04f, 0.2f, 0.14f},
                {0.0f, -40.0f, 0.0f});
            // The wide spacing of 0.44 sets the eyes at x = 0.22 on each side, near the ends of
            // the hammer, which is 0.46 across.
            Eyes(m, {0.0f, 0.25f, 0.38f}, 0.44f, 0.045f);
            return m;
        }
        case 12: {  // Coral Colossus: a walking reef of pink rock and orange branches
            Figure(m, Rgb(0.9f, 0.44f, 0.42f), Rgb(0.72f, 0.32f, 0.34f), Rgb(0.95f, 0.55f, 0.5f),
                   0.56f);
            for (const float side : {-1.0f, 1.0f}) {
                for (int i = 0; i < 3; ++i) {
                    // Going outwards the three branches shorten from 0.28 to 0.18 and lean
                    // further, 20, 35 and then 50 degrees, so each side fans out.
                    Put(m, Rod(Rgb(1.0f, 0.62f, 0.2f)),
                        {side * (0.2f + 0.07f * i), 0.54f, -0.05f + 0.05f * i},
                        {0.04f, 0.28f - 0.05f * i, 0.04f},
                        {0.0f, 0.0f, side * (-20.0f - 15.0f * i)});
                }
            }
            Eyes(m, {0.0f, 0.64f, 0.18f}, 0.1f, 0.05f, Rgb(1.0f, 0.9f, 0.3f),
                 Rgb(0.3f, 0.05f, 0.0f));
            Crown(m, 0.76f, 0.07f, 5, 0.1f, Rgb(1.0f, 0.62f, 0.2f));
            return m;
        }
        case 13:  // Mantis Shrimp: vivid green and red, big folded claws
            return Shrimp(Rgb(0.18f, 0.76f, 0.5f), Rgb(0.95f, 0.25f, 0.2f), 0.14f);
        case 14: {  // Ironclaw Lobster: steel blue, long body, huge claws
            for (int i = 0; i < 4; ++i) {
                // Four balls run back from z = 0.1 to -0.32 and narrow from 0.24 to 0.15; their
                // height stays the same, which keeps the back level up to the tail plate at -0.5.
                Put(m, Ball(i % 2 == 0 ? Rgb(0.24f, 0.38f, 0.6f) : Rgb(0.2f, 0.3f, 0.5f)),
                    {0.0f, 0.18f, 0.1f - 0.14f * i}, {0.24f - 0.03f * i, 0.18f, 0.2f});
            }
            Put(m, Block(Rgb(0.3f, 0.45f, 0.7f)), {0.0f, 0.2f, -0.5f}, {0.22f, 0.03f, 0.1f});
            for (const float side : {-1.0f, 1.0f}) {
                Put(m,
                    engine::MakeBevelledBox(glm::vec3(1.0f), 0.3f, Rgb(0.55f, 0.65f, 0.82f),
                                            Rgb(0.3f, 0.42f, 0.62f)),
                    {side * 0.2f, 0.2f, 0.34f}, {0.14f, 0.12f, 0.26f}, {side * -12.0f, 0.0f, 0.0f});
                Put(m, Block(Rgb(0.55f, 0.65f, 0.82f)), {side * 0.05f, 0.26f, 0.36f},
                    {0.012f, 0.012f, 0.3f}, {side * 15.0f, -20.0f, 0.0f});
            }
            Legs(m, 0.1f, 0.16f, Rgb(0.18f, 0.26f, 0.42f), 0.1f);
            Eyes(m, {0.0f, 0.28f, 0.2f}, 0.1f, 0.045f);
            return m;
        }
        case 15: {  // Giant Octopus: orange, round head, eight arms
            Tentacles(m, 8, 0.36f, 0.08f, 0.08f, Rgb(0.95f, 0.5f, 0.16f));
            Put(m, Ball(Rgb(0.98f, 0.56f, 0.2f)), {0.0f, 0.3f, 0.0f}, {0.36f, 0.42f, 0.36f});
            Eyes(m, {0.0f, 0.3f, 0.16f}, 0.16f, 0.07f);
            return m;
        }
        case 16: {  // Maelstrom Serpent: a dark teal coil rising in a spiral, white-crested
            for (int i = 0; i < 12; ++i) {
                // The angle is in radians: twelve balls at 0.9 each make a little over one and a
                // half turns, rising from y = 0.1 to about 0.7, just below the head at 0.78.
                const float a = static_cast<float>(i) * 0.9f;
                // The balls thin out slowly upwards, from 0.2 to 0.112, so that neighbours on the
                // coil still read as one body.
                const float s = 0.2f - 0.008f * i;
                Put(m, Ball(i % 3 == 0 ? look::kWhite : Rgb(0.08f, 0.42f, 0.44f)),
                    {0.2f * std::sin(a), 0.1f + 0.055f * i, 0.2f * std::cos(a)}, glm::vec3(s));
            }
            Put(m, Ball(Rgb(0.06f, 0.36f, 0.38f)), {0.0f, 0.78f, 0.1f}, {0.2f, 0.16f, 0.26f});
            Put(m, Spike(look::kWhite), {-0.06f, 0.84f, 0.04f}, {0.04f, 0.16f, 0.04f},
                {0.0f, -30.0f, -20.0f});
            Put(m, Spike(look::kWhite), {0.06f, 0.84f, 0.04f}, {0.04f, 0.16f, 0.04f},
                {0.0f, -30.0f, 20.0f});
            Eyes(m, {0.0f, 0.8f, 0.2f}, 0.1f, 0.05f, Rgb(1.0f, 0.3f, 0.2f), Rgb(0.1f, 0.0f, 0.0f));
            return m;
        }
        case 17: {  // Abyssal Angler: a black fish with white teeth and a glowing lure
            Put(m, Ball(Rgb(0.1f, 0.12f, 0.2f)), {0.0f, 0.26f, 0.0f}, {0.46f, 0.42f, 0.5f});
            // Five teeth in a row at the front of the body, from x = -0.12 to 0.12.
            for (int i = -2; i <= 2; ++i) {
                Put(m, Spike(look::kWhite), {0.06f * i, 0.18f, 0.23f}, {0.03f, 0.06f, 0.03f});
            }
            Put(m, Rod(Rgb(0.2f, 0.22f, 0.3f)), {0.0f, 0.44f, 0.06f}, {0.02f, 0.2f, 0.02f},
                {0.0f, 25.0f, 0.0f});
            Put(m, Ball(Rgb(1.0f, 0.95f, 0.35f)), {0.0f, 0.64f, 0.16f}, glm::vec3(0.1f));
            Put(m, Spike(Rgb(0.16f, 0.18f, 0.28f)), {0.0f, 0.26f, -0.3f}, {0.04f, 0.2f, 0.16f},
                {0.0f, -90.0f, 0.0f});
            Eyes(m, {0.0f, 0.34f, 0.2f}, 0.22f, 0.05f, Rgb(0.8f, 0.95f, 1.0f));
            return m;
        }
        case 18: {  // Siren Wraith: a pale violet robe and streaming hair, glowing eyes
            Put(m, Spike(Rgb(0.78f, 0.72f, 0.92f)), {0.0f, 0.0f, 0.0f}, {0.36f, 0.56f, 0.3f});
            Put(m, Ball(Rgb(0.88f, 0.85f, 0.98f)), {0.0f, 0.58f, 0.0f}, glm::vec3(0.18f));
            for (const float side : {-1.0f, 1.0f}) {
                Put(m, Block(Rgb(0.55f, 0.45f, 0.8f)), {side * 0.08f, 0.46f, -0.08f},
                    {0.04f, 0.3f, 0.04f}, {0.0f, 15.0f, side * 10.0f});
            }
            // Eyes and pupils are nearly the same bright colour here, so the eyes read as glowing
            // and not as looking somewhere.
            Eyes(m, {0.0f, 0.6f, 0.08f}, 0.07f, 0.04f, Rgb(0.4f, 1.0f, 0.95f),
                 Rgb(0.2f, 0.9f, 0.85f));
            return m;
        }
        case 19: {  // Leviathan Turtle: a wide green shell on four legs
            // Two signs, one for each axis, give the four corners; the feet sit low and partly
            // under the shell.
            for (const float sx : {-1.0f, 1.0f}) {
                for (const float sz : {-1.0f, 1.0f}) {
                    Put(m, Ball(Rgb(0.5f, 0.56f, 0.36f)), {sx * 0.22f, 0.08f, sz * 0.18f},
                        {0.14f, 0.14f, 0.16f});
                }
            }
            Put(m, Ball(Rgb(0.22f, 0.44f, 0.26f)), {0.0f, 0.2f, 0.0f}, {0.62f, 0.36f, 0.58f});
            Put(m,
                engine::MakeBevelledBox(glm::vec3(1.0f), 0.25f, Rgb(0.34f, 0.56f, 0.3f),
                                        Rgb(0.2f, 0.36f, 0.22f)),
                {0.0f, 0.36f, 0.0f}, {0.3f, 0.06f, 0.28f});
            Put(m, Ball(Rgb(0.55f, 0.6f, 0.4f)), {0.0f, 0.2f, 0.34f}, {0.16f, 0.14f, 0.18f});
            Eyes(m, {0.0f, 0.24f, 0.4f}, 0.09f, 0.035f);
            return m;
        }
        case 20: {  // The Drowned Titan: a slate giant with glowing eyes and a spiked crown
            Figure(m, Rgb(0.22f, 0.28f, 0.34f), Rgb(0.16f, 0.2f, 0.26f), Rgb(0.3f, 0.38f, 0.44f),
                   0.62f);
            Put(m, Block(Rgb(0.12f, 0.44f, 0.42f)), {0.0f, 0.44f, 0.16f}, {0.5f, 0.06f, 0.02f});
            Eyes(m, {0.0f, 0.64f, 0.17f}, 0.09f, 0.05f, Rgb(0.3f, 1.0f, 0.95f),
                 Rgb(0.6f, 1.0f, 1.0f));
            Crown(m, 0.72f, 0.09f, 7, 0.12f, Rgb(0.4f, 0.85f, 0.8f));
            return m;
        }
        // An unknown id still gives a drawable model, a plain white crab, so a missing case shows
        // on the screen instead of failing.
        default:
            return Crab(look::kWhite, look::kWhite, 0.22f, 0.12f);
    }
}

// Ordinary enemies stand about two thirds of a cell tall, so they read even when the camera
// frames many islands; the bosses two to three times that.
float TypeScale(int id) {
    constexpr float kBase = 1.35f;
    switch (id) {
        case 4:
            return kBase * 2.2f;
        case 8:
            return kBase * 2.0f;
        case 12:
            return kBase * 2.3f;
        case 16:
            return kBase * 2.0f;
        case 20:
            return kBase * 2.8f;
        case 19:
            return kBase * 1.3f;
        case 6:
        case 14:
        case 15:
            return kBase * 1.1f;
        default:
            return kBase;
    }
}

// Below this many rows of the camera's image (six blocks of the pixel grid), an enemy is drawn
// with its coarse stand-in: six steps along its longest side, a block each; below two blocks,
// with two steps.
constexpr int kFarSteps = 6;
constexpr float kFarBelowPixels = 18.0f;
constexpr int kTinySteps = 2;
constexpr float kTinyBelowPixels = 6.0f;

// Prepares what the enemies of one type share (meshes, materials, the gear builder) once, outside
// the callbacks. The callbacks capture shared pointers by value, so these resources outlive this
// call and making an enemy does not build its model again.
engine::TemplateRef EnemyTemplate(int id) {
    auto mesh = std::make_shared<const engine::Mesh>(EnemyMesh(id));
    auto far = std::make_shared<const engine::Mesh>(engine::SimplifyByClustering(*mesh, kFarSteps));
    auto tiny =
        std::make_shared<const engine::Mesh>(engine::SimplifyByClustering(*mesh, kTinySteps));
    auto lit = engine::MakeMaterial(engine::shaders::kLit);
    auto fx = engine::MakeMaterial(engine::shaders::kTransparent);
    // The ripple and the bursts fade through their alpha, so their shared material has to be drawn
    // in the transparent queue.
    fx->renderQueue = engine::RenderQueue::Transparent;
    const float height = EnemyHeight(id);
    const bool boss = IsBoss(id);
    // The death burst takes the colour of the mesh's first vertex, not an average over the model;
    // an empty mesh falls back to white.
    const glm::vec4 colour = mesh->vertices.empty() ? look::kWhite : mesh->vertices.front().color;
    // The gear goes on when the enemy sets off: waiting beyond an outlet it is only its body.
    auto gear = std::make_shared<const EnemyBase::GearBuilder>([=](engine::GameObject& root,
                                                                   EnemyBase& enemy, bool looks) {
        engine::GameObject& hit = root.CreateChild("HitPos");
        hit.transform().localPosition = {0.0f, height * 0.55f, 0.0f};
        // Set before the early return, because the hit point is needed whether or not anything is
        // drawn. The pointers to the bar, the text and the effects are set only when looks are
        // wanted.
        enemy.HitPos = &hit;
        if (!looks) {
            return;  // nothing draws the match: the hit point is all the rules need
        }

        // The health bar and the debug text, drawn flat towards the camera above the model,
        // never smaller than a thumb's reading size.
        engine::GameObject& ui = root.CreateChild("HPCanvas");
        ui.transform().localPosition = {0.0f, height + 0.18f, 0.0f};
        ui.AddComponent<engine::RectTransform>();
        auto& canvas = ui.AddComponent<engine::Canvas>();
        canvas.renderMode = engine::CanvasRenderMode::WorldSpace;
        canvas.referenceResolution = boss ? glm::vec2(150.0f, 40.0f) : glm::vec2(100.0f, 40.0f);
        // Units become world size here: an ordinary canvas is 100 * 0.006 = 0.6 wide, a boss's 150
        // * 0.008 = 1.2. The bar below is 4 units narrower than its canvas, 96 or 146, so
        // resolution and bar width change together.
        canvas.worldUnitsPerUnit = boss ? 0.008f : 0.006f;
        canvas.minScreenScale = boss ? 1.0f : 0.85f;
        canvas.sortingOrder = -1;  // under the explore buttons and the HUD
        engine::Bar& bar =
            AddBar(ui, "HPBar", 1.0f, boss ? ui::kGold : ui::kHealth, ui::kHealthBack, 5.0f);
        RectOf(bar.gameObject()).Place({0.5f, 1.0f}, {boss ? 146.0f : 96.0f, 16.0f}, {0.0f, -4.0f});
        enemy.HPBar = &bar;
        // The least text size on the screen even at the canvas's floor scale, standing on the
        // bar and rising above the canvas as far as it needs.
        engine::TextLabel& text =
            AddLabel(ui, "HPText", "", ui::kLeastText / canvas.minScreenScale);
        RectOf(text.gameObject())
            .Place({0.5f, 1.0f}, {6.0f * text.fontSize, 1.25f * text.fontSize}, {0.0f, -22.0f});
        enemy.HPText = &text;

        // Rings on the water where it walks.
        engine::GameObject& rippleObject = root.CreateChild("Ripple");
        // Lifted slightly above the enemy's ground level, so the rings do not lie in the same
        // plane as the surface.
        rippleObject.transform().localPosition = {0.0f, 0.02f, 0.0f};
        auto& ripple = rippleObject.AddComponent<engine::ParticleSystem>();
        ripple.main.duration = 1.0f;
        ripple.main.loop = true;
        ripple.main.startLifetime = 0.7f;
        ripple.main.startSpeed = 0.35f * TypeScale(id);
        ripple.main.startSize = 0.07f * TypeScale(id);
        ripple.main.startColor = {0.9f, 0.97f, 1.0f, 0.75f};
        ripple.main.endColor = {0.9f, 0.97f, 1.0f, 0.0f};
        // The limit leaves room: 14 particles a second living 0.7 s make about 10 alive at once.
        ripple.main.maxParticles = 24;
        ripple.emission.rateOverTime = 14.0f;
        ripple.shape.shapeType = engine::EmitterShape::Circle;
        ripple.shape.radius = 0.18f * TypeScale(id);
        ripple.material = fx;
        enemy.ParticleSystem_Ripple = &ripple;

        // Makes a one-time burst in the middle of the body for a feedback player. It captures by
        // reference, so it may be used only during this gear call; the particle system it returns
        // belongs to the new child object.
        auto burst = [&](const char* name, int count, float speed,
                         glm::vec4 from) -> engine::ParticleSystem& {
            engine::GameObject& object = root.CreateChild(name);
            object.transform().localPosition = {0.0f, height * 0.5f, 0.0f};
            auto& particles = object.AddComponent<engine::ParticleSystem>();
            // The burst must not go off when the gear is attached, only when its feedback player
            // starts it.
            particles.playOnAwake = false;
            particles.main.loop = false;
            particles.main.duration = 0.2f;
            particles.main.startLifetime = 0.5f;
            particles.main.startSpeed = speed;
            particles.main.startSize = 0.08f * TypeScale(id);
            particles.main.startColor = from;
            // The end colour keeps the same red, green and blue with zero alpha, so the particles
            // fade out without changing hue.
            particles.main.endColor = glm::vec4(glm::vec3(from), 0.0f);
            particles.main.gravity = {0.0f, -4.0f, 0.0f};
            // With no steady rate the particles come from the burst count alone: 6 for a hit, 18
            // for an ordinary death and 40 for a boss.
            particles.emission.rateOverTime = 0.0f;
            particles.emission.burstCount = count;
            particles.shape.radius = 0.1f * TypeScale(id);
            particles.material = fx;
            return particles;
        };
        auto& onHit = root.CreateChild("FxPlayer_OnHit").AddComponent<engine::FeedbackPlayer>();
        onHit.sound = engine::FeedbackPlayer::Sound{
            .clipPath = "Sounds/Effects/enemy_hit", .volume = 0.45f, .volumeVariation = 0.3f};
        onHit.particles = &burst("HitBurst", 6, 1.4f, {1.0f, 0.95f, 0.8f, 1.0f});
        enemy.FxPlayer_OnHit = &onHit;
        auto& onDead = root.CreateChild("FxPlayer_OnDead").AddComponent<engine::FeedbackPlayer>();
        onDead.sound = engine::FeedbackPlayer::Sound{.clipPath = "Sounds/Effects/enemy_death",
                                                     .volume = boss ? 1.0f : 0.7f};
        onDead.particles = &burst("DeathBurst", boss ? 40 : 18, 2.2f, colour);
        if (boss) {
            // Only bosses set a shake, so the deaths of ordinary enemies, which can come in quick
            // succession, leave the camera still.
            onDead.shake = engine::FeedbackPlayer::Shake{.amplitude = 0.2f, .duration = 0.4f};
        }
        enemy.FxPlayer_OnDead = &onDead;
    });
    return engine::MakeTemplate("Enemy_" + std::to_string(id), [=](engine::GameObject& root) {
        auto& enemy = root.AddComponent<EnemyBase>();
        // The enemy gets the shared builder, not the finished gear, and the parts come into being
        // only when it is run with this root.
        enemy.Gear = gear;
        // The enemy component and its gear builder are added before this check, so the rules run
        // the same without a picture.
        if (!root.runtime().presenting()) {
            return;  // nothing draws the match: no body to show
        }
        root.AddComponent<engine::InterpolatedTransform>();

        // The bob moves this child and not the root, so the enemy's real position, its hit point
        // and its bar stay free of the idle motion.
        engine::GameObject& visual = root.CreateChild("Visual");
        visual.AddComponent<engine::IdleMotion>().bobHeight = 0.03f * TypeScale(id);
        engine::GameObject& body = visual.CreateChild("Model");
        body.AddComponent<engine::MeshFilter>().mesh = mesh;
        auto& renderer = body.AddComponent<engine::MeshRenderer>();
        renderer.material = lit;
        // Ordered from the nearer limit to the farther one: the coarse form below 18 rows, the
        // coarsest below 6, and the full mesh above that.
        renderer.farForms = {{far, kFarBelowPixels}, {tiny, kTinyBelowPixels}};
        // The flash and the turning both work on the one renderer made above, so the body has to
        // exist before them.
        root.AddComponent<HitFlash>().renderers.emplace_back(renderer);
        root.AddComponent<EnemyTurning>().Model = &renderer;
    });
}

}  // namespace

std::string EnemyPrefabPath(int id) {
    return "Prefabs/Enemies/Enemy_" + std::to_string(id);
}

engine::Mesh EnemyMesh(int id) {
    engine::Mesh model = Model(id);
    const float scale = TypeScale(id);
    engine::Mesh scaled;
    // The scaling is about the origin, so a model standing on y = 0 still stands there afterwards,
    // and every measure grows by the same factor.
    engine::AppendTransformed(scaled, model, glm::scale(glm::mat4(1.0f), glm::vec3(scale)));
    return scaled;
}

float EnemyHeight(int id) {
    const engine::Mesh mesh = EnemyMesh(id);
    // The height is the top of the scaled mesh's bounds, but at least 0.2, so a flat or empty
    // model still gets a usable hit point and bar position. The mesh is built anew on each call,
    // so keep the result instead of asking every frame.
    return std::max(mesh.boundsMax.y, 0.2f);
}

std::vector<std::pair<std::string, engine::TemplateRef>> MakeEnemyTemplates() {
    std::vector<std::pair<std::string, engine::TemplateRef>> templates;
    for (int id = 1; id <= kEnemyTypes; ++id) {
        // The path is the key under which a template is found, while the template's own name is
        // only its last part: type 7 has the path Prefabs/Enemies/Enemy_7 and the name Enemy_7.
        templates.emplace_back(EnemyPrefabPath(id), EnemyTemplate(id));
    }
    return templates;
}

engine::TemplateRef MakeEnemyCoinEffectTemplate() {
    auto fx = engine::MakeMaterial(engine::shaders::kTransparent);
    fx->renderQueue = engine::RenderQueue::Transparent;
    // The callback captures the material by value, so the effects made from this template share it
    // and it stays alive with them.
    return engine::MakeTemplate("Effect_EnemyRropCoin", [fx](engine::GameObject& root) {
        engine::GameObject& object = root.CreateChild("Coins");
        object.transform().localPosition = {0.0f, 0.4f, 0.0f};
        auto& coins = object.AddComponent<engine::ParticleSystem>();
        coins.main.loop = false;
        coins.main.duration = 0.3f;
        // The last coin is gone at the latest after 0.3 + 0.9 = 1.2 s, well within the 2 s before
        // the enemy removes the effect. A longer lifetime has to stay inside that time.
        coins.main.startLifetime = 0.9f;
        coins.main.startSpeed = 2.4f;
        coins.main.startSize = 0.11f;
        coins.main.startColor = look::kGold;
        coins.main.endColor = glm::vec4(1.0f, 0.9f, 0.4f, 0.0f);
        // A coin thrown straight up at 2.4 slows by 6 a second, so it peaks after 0.4 s, 0.48
        // above its start, and is falling again before it fades.
        coins.main.gravity = {0.0f, -6.0f, 0.0f};
        coins.emission.rateOverTime = 0.0f;
        // All twelve coins come from the single burst, since the steady rate is zero and the
        // system does not loop.
        coins.emission.burstCount = 12;
        coins.shape.radius = 0.15f;
        coins.material = fx;
    });
}

}  // namespace skerry
