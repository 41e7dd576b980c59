/*
 * Builds the templates for towers and projectiles, putting their models, effects and sound players
 * together in code. Each tower function first makes its meshes and materials, then returns a
 * template whose lambda holds them by value and fills in a root object: the tower's component, its
 * child objects, and the component's fields that point at those children. The shapes are thus made
 * once and shared by the objects built from a template. MakeTowerTemplates pairs the tower
 * templates with their prefab paths, and AddProjectileTemplates stores the projectiles and the
 * mortar's explosion in the prefab database.
 */
#include "prefabs/TowerPrefabs.h"

#include <memory>

#include "engine/audio/FeedbackPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/gfx/LineRenderer.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/Shaders.h"
#include "engine/gfx/TrailRenderer.h"
#include "prefabs/ModelKit.h"
#include "prefabs/SceneLook.h"
#include "towers/ArrowTower.h"
#include "towers/BeamTower.h"
#include "towers/BlastTower.h"
#include "towers/Bullets.h"
#include "towers/FlameTower.h"
#include "towers/FrostTower.h"
#include "towers/MortarTower.h"
#include "towers/SlowingTotem.h"
#include "towers/SniperTower.h"

namespace skerry {

using namespace kit;

namespace {

// Towers are numbered from 1 up to this count. It also sizes the array in MakeTowerTemplates, so a
// new kind needs an entry there too; raising the count alone would leave an empty template at the
// end.
constexpr int kTowerTypes = 8;

using MeshRef = engine::MeshRef;

// Moves the mesh into shared, read-only storage, so a template's lambda and the filters of the
// objects it builds can hold the same mesh, which lives until the last holder lets go. A named
// variable passed without std::move is copied first.
MeshRef Share(engine::Mesh mesh) {
    return std::make_shared<const engine::Mesh>(std::move(mesh));
}

// Called outside the template lambdas, so the objects built from one template draw with the same
// material.
engine::MaterialRef Lit() {
    return engine::MakeMaterial(engine::shaders::kLit);
}

// For lines, trails and particles, many of which fade out through the alpha of their colours. The
// transparent queue goes with the transparent shader; an effect that fades needs both.
engine::MaterialRef Glow() {
    auto material = engine::MakeMaterial(engine::shaders::kTransparent);
    material->renderQueue = engine::RenderQueue::Transparent;
    return material;
}

// Gives one object both halves of a drawn model: the mesh in its filter, the material in its
// renderer. The filter is returned so that a tower can keep it and show another mesh by changing
// `mesh` alone.
engine::MeshFilter& AddMesh(engine::GameObject& object, MeshRef mesh,
                            const engine::MaterialRef& material) {
    auto& filter = object.AddComponent<engine::MeshFilter>();
    filter.mesh = std::move(mesh);
    object.AddComponent<engine::MeshRenderer>().material = material;
    return filter;
}

// Makes an empty child at a position in the parent's own space, for use as a pivot or a marker. It
// follows its parent, so a muzzle point placed under a turning part is carried round with it.
engine::GameObject& Point(engine::GameObject& parent, const char* name, glm::vec3 at) {
    engine::GameObject& point = parent.CreateChild(name);
    point.transform().localPosition = at;
    return point;
}

// The player is only set up here; playing it is left to the tower. The beam and the flame pass
// `loop` as true for a continuous sound, the others keep single shots. Callers write the clip
// paths out as text, the same as in SoundPrefabs.h, so a renamed sound has to be changed in both
// places.
engine::FeedbackPlayer& ShotPlayer(engine::GameObject& root, const char* clip, float volume,
                                   bool loop = false) {
    auto& player = root.CreateChild("Player_Shot").AddComponent<engine::FeedbackPlayer>();
    player.sound = engine::FeedbackPlayer::Sound{
        .clipPath = clip, .volume = volume, .volumeVariation = 0.2f, .loop = loop};
    return player;
}

// A stone footing every tower stands on, 0.2 high.
engine::Mesh Footing(glm::vec4 top) {
    return engine::MakeBevelledBox({0.78f, 0.2f, 0.78f}, 0.06f, top, look::kDarkStone);
}

// Sets only the place and the material. Whatever the caller then leaves alone keeps the particle
// system's defaults.
engine::ParticleSystem& Particles(engine::GameObject& parent, const char* name, glm::vec3 at,
                                  const engine::MaterialRef& material) {
    engine::GameObject& object = Point(parent, name, at);
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.material = material;
    return particles;
}

// Kind 1: a wooden tower under a blue roof with a crossbow head.
engine::TemplateRef ArrowTowerTemplate() {
    // Both looks are built up front, so changing to the upgraded one needs no new mesh. The
    // shaft's offset of 0.1 plus its height of 0.5 gives 0.6, the height of RotatePart below; the
    // two have to change together.
    auto bottom = [](bool upgraded) {
        engine::Mesh m = Footing(look::kStone);
        Put(m, Rod(look::kWood), {0, 0.1f, 0}, {0.36f, 0.5f, 0.36f});
        if (upgraded) {
            Put(m, Rod(look::kGold), {0, 0.42f, 0}, {0.4f, 0.06f, 0.4f});
        }
        return m;
    };
    auto head = [](bool upgraded) {
        engine::Mesh m;
        Put(m, Block(look::kWood), {0, 0.06f, 0}, {0.46f, 0.12f, 0.46f});
        Put(m, Spike(upgraded ? look::kRoof : look::kBlueRoof), {0, 0.12f, 0},
            {0.62f, 0.34f, 0.62f});
        Put(m, Block(Rgb(0.45f, 0.3f, 0.18f)), {0, 0.04f, 0.26f}, {0.07f, 0.07f, 0.34f});
        Put(m, Block(Rgb(0.45f, 0.3f, 0.18f)), {0, 0.04f, 0.4f}, {0.5f, 0.05f, 0.05f});
        if (upgraded) {
            Put(m, Ball(Rgb(0.95f, 0.4f, 0.15f)), {0, 0.48f, 0}, glm::vec3(0.1f));
        }
        return m;
    };
    const MeshRef bottomMeshes[2] = {Share(bottom(false)), Share(bottom(true))};
    const MeshRef headMeshes[2] = {Share(head(false)), Share(head(true))};
    auto lit = Lit();
    auto string = Glow();
    return engine::MakeTemplate("Tower_1", [=](engine::GameObject& root) {
        auto& tower = root.AddComponent<ArrowTower>();
        tower.Mesh_Tower_1_Bottom = &AddMesh(root.CreateChild("Bottom"), bottomMeshes[0], lit);
        // Entry 0 is the plain mesh, which the filter already shows, and entry 1 the upgraded one.
        // The head's list keeps the same order, so one index fits both.
        tower.MeshList_Tower_1_Bottom = {bottomMeshes[0], bottomMeshes[1]};
        engine::GameObject& rotate = Point(root, "RotatePart", {0, 0.6f, 0});
        tower.RotatePart = &rotate;
        tower.Mesh_Tower_1_RotatePart = &AddMesh(rotate.CreateChild("Head"), headMeshes[0], lit);
        tower.MeshList_Tower_1_RotatePart = {headMeshes[0], headMeshes[1]};
        tower.ShotStartPos = &Point(rotate, "ShotStartPos", {0, 0.05f, 0.36f});
        tower.FillStartPos = &Point(rotate, "FillStartPos", {0, 0.05f, 0.1f});
        tower.BowLinePos_L = &Point(rotate, "BowLinePos_L", {-0.25f, 0.04f, 0.4f});
        tower.BowLinePos_R = &Point(rotate, "BowLinePos_R", {0.25f, 0.04f, 0.4f});
        tower.BowLinePos_Ready = &Point(rotate, "BowLinePos_Ready", {0, 0.04f, 0.16f});
        tower.BowLinePos_Shot = &Point(rotate, "BowLinePos_Shot", {0, 0.04f, 0.4f});
        auto& bow = rotate.CreateChild("BowLine").AddComponent<engine::LineRenderer>();
        // The points are in the head's space, since BowLine is its child with no offset, and so
        // the string turns with the bow. They repeat BowLinePos_L, BowLinePos_Shot and
        // BowLinePos_R, a straight string, and must move with those markers. BowLinePos_Ready lies
        // 0.24 behind the middle one: 0.4 - 0.16.
        bow.useWorldSpace = false;
        bow.points = {{-0.25f, 0.04f, 0.4f}, {0, 0.04f, 0.4f}, {0.25f, 0.04f, 0.4f}};
        bow.startWidth = bow.endWidth = 0.025f;
        bow.startColor = bow.endColor = glm::vec4(0.95f, 0.92f, 0.8f, 1.0f);
        bow.material = string;
        tower.BowLine = &bow;
        tower.Player_Shot = &ShotPlayer(root, "Sounds/Effects/arrow_shot", 0.5f);
    });
}

// Kind 2: a violet crystal on a turning mount, and its beam.
engine::TemplateRef BeamTowerTemplate() {
    engine::Mesh base = Footing(Rgb(0.55f, 0.5f, 0.66f));
    Put(base, Rod(Rgb(0.35f, 0.3f, 0.45f)), {0, 0.1f, 0}, {0.3f, 0.4f, 0.3f});
    engine::Mesh mount;
    Put(mount, Block(Rgb(0.3f, 0.26f, 0.4f)), {0, 0.04f, 0}, {0.4f, 0.08f, 0.4f});
    engine::Mesh crystal;
    Put(crystal, Spike(Rgb(0.78f, 0.45f, 1.0f)), {0, 0, 0}, {0.22f, 0.34f, 0.22f}, {0, 90, 0});
    Put(crystal, Spike(Rgb(0.6f, 0.3f, 0.9f)), {0, 0, 0}, {0.22f, 0.2f, 0.22f}, {0, -90, 0});
    const MeshRef meshes[3] = {Share(base), Share(mount), Share(crystal)};
    auto lit = Lit();
    auto beamMaterial = Glow();
    return engine::MakeTemplate("Tower_2", [=](engine::GameObject& root) {
        auto& tower = root.AddComponent<BeamTower>();
        AddMesh(root.CreateChild("Bottom"), meshes[0], lit);
        // Two nested pivots: turning H carries the crystal and the muzzle along, while turning V
        // leaves the mount where it is. Their heights add up, so V stands 0.5 + 0.22 = 0.72 above
        // the root.
        engine::GameObject& h = Point(root, "RotatePart_H", {0, 0.5f, 0});
        AddMesh(h.CreateChild("Mount"), meshes[1], lit);
        engine::GameObject& v = Point(h, "RotatePart_V", {0, 0.22f, 0});
        AddMesh(v.CreateChild("Crystal"), meshes[2], lit);
        tower.RotatePart_H = &h;
        tower.RotatePart_V = &v;
        tower.ShotStartPos = &Point(v, "ShotStartPos", {0, 0, 0.3f});
        // The beam hangs from the root, not from a pivot, so turning the head does not move it. It
        // is switched off below so that a new tower shows no beam.
        engine::GameObject& beamObject = root.CreateChild("Beam");
        auto& beam = beamObject.AddComponent<engine::LineRenderer>();
        beam.startWidth = 0.16f;
        beam.endWidth = 0.16f;
        beam.startColor = {0.95f, 0.75f, 1.0f, 1.0f};
        beam.endColor = {0.7f, 0.35f, 1.0f, 0.9f};
        beam.material = beamMaterial;
        beamObject.SetActive(false);
        tower.ConnectLineRender = &beam;
        tower.Player_Shot = &ShotPlayer(root, "Sounds/Effects/beam_hum", 0.35f, true);
    });
}

// Kind 3: a red drum bristling with spikes, and the ring of its blast.
engine::TemplateRef BlastTowerTemplate() {
    engine::Mesh m = Footing(Rgb(0.6f, 0.45f, 0.4f));
    Put(m, Rod(Rgb(0.78f, 0.2f, 0.16f)), {0, 0.2f, 0}, {0.6f, 0.3f, 0.6f});
    Put(m, Ball(Rgb(0.9f, 0.32f, 0.2f)), {0, 0.5f, 0}, {0.56f, 0.34f, 0.56f});
    for (int i = 0; i < 6; ++i) {
        Put(m, Spike(look::kDarkStone), {0, 0.46f, 0}, {0.08f, 0.3f, 0.08f}, {60.0f * i, 70, 0});
    }
    Put(m, Ball(look::kGold), {0, 0.68f, 0}, glm::vec3(0.12f));
    const MeshRef mesh = Share(std::move(m));
    auto lit = Lit();
    auto fx = Glow();
    return engine::MakeTemplate("Tower_3", [=](engine::GameObject& root) {
        auto& tower = root.AddComponent<BlastTower>();
        AddMesh(root.CreateChild("Body"), mesh, lit);
        tower.ShotStartPos = &Point(root, "ShotStartPos", {0, 0.6f, 0});
        auto& ring = Particles(root, "Shockwave", {0, 0.25f, 0}, fx);
        // Waits for the tower to play it. With no loop and no steady emission, the 60 particles
        // come out in one burst. At speed 6 for 0.45 seconds a particle travels 2.7 units, so a
        // ring that starts 0.3 out fades at a radius of about 3; speed and lifetime set its size
        // together.
        ring.playOnAwake = false;
        ring.main.loop = false;
        ring.main.duration = 0.1f;
        ring.main.startLifetime = 0.45f;
        ring.main.startSpeed = 6.0f;
        ring.main.startSize = 0.22f;
        ring.main.startColor = {1.0f, 0.75f, 0.3f, 1.0f};
        ring.main.endColor = {1.0f, 0.3f, 0.1f, 0.0f};
        ring.emission.rateOverTime = 0.0f;
        ring.emission.burstCount = 60;
        ring.shape.shapeType = engine::EmitterShape::Circle;
        ring.shape.radius = 0.3f;
        tower.Shockwave = &ring;
        tower.Player_Shot = &ShotPlayer(root, "Sounds/Effects/blast", 0.6f);
    });
}

// Kind 4: an iron brazier with a nozzle, and its flame.
engine::TemplateRef FlameTowerTemplate() {
    engine::Mesh base = Footing(look::kDarkStone);
    Put(base, Rod(Rgb(0.25f, 0.24f, 0.26f)), {0, 0.1f, 0}, {0.42f, 0.36f, 0.42f});
    Put(base, Rod(Rgb(0.95f, 0.45f, 0.1f)), {0, 0.44f, 0}, {0.46f, 0.05f, 0.46f});
    engine::Mesh nozzle;
    Put(nozzle, Ball(Rgb(0.3f, 0.28f, 0.3f)), {0, 0, 0}, glm::vec3(0.26f));
    Put(nozzle, Rod(Rgb(0.4f, 0.36f, 0.34f)), {0, 0, 0.08f}, {0.12f, 0.3f, 0.12f}, {0, 90, 0});
    const MeshRef meshes[2] = {Share(base), Share(nozzle)};
    auto lit = Lit();
    auto fx = Glow();
    return engine::MakeTemplate("Tower_4", [=](engine::GameObject& root) {
        auto& tower = root.AddComponent<FlameTower>();
        AddMesh(root.CreateChild("Bottom"), meshes[0], lit);
        // Inside the lambda `nozzle` is the turning object and hides the mesh of that name
        // outside, which is held here as meshes[1].
        engine::GameObject& nozzle = Point(root, "RotatePart", {0, 0.62f, 0});
        AddMesh(nozzle.CreateChild("Nozzle"), meshes[1], lit);
        tower.RotatePart = &nozzle;
        tower.ShotStartPos = &Point(nozzle, "ShotStartPos", {0, 0, 0.4f});
        // The flame is a child of the muzzle point and so turns with the nozzle. ShotStartPos has
        // to be set before this line reads it.
        auto& flame = Particles(*tower.ShotStartPos, "Flame", {0, 0, 0}, fx);
        flame.playOnAwake = false;
        flame.main.loop = true;
        flame.main.duration = 1.0f;
        // About 60 x 0.35 = 21 particles are alive while the flame burns, each going some 4 x 0.35
        // = 1.4 units before it fades. Gravity points up here, so the flame lifts a little on its
        // way.
        flame.main.startLifetime = 0.35f;
        flame.main.startSpeed = 4.0f;
        flame.main.startSize = 0.16f;
        flame.main.startColor = {1.0f, 0.85f, 0.3f, 1.0f};
        flame.main.endColor = {0.9f, 0.2f, 0.05f, 0.0f};
        flame.main.gravity = {0, 1.5f, 0};
        flame.emission.rateOverTime = 60.0f;
        flame.shape.radius = 0.08f;
        tower.Flame = &flame;
        tower.Player_Shot = &ShotPlayer(root, "Sounds/Effects/flame", 0.35f, true);
    });
}

// Kind 5: a wide turret with a short fat barrel, and its muzzle blast.
engine::TemplateRef MortarTemplate() {
    engine::Mesh base = Footing(Rgb(0.5f, 0.55f, 0.45f));
    engine::Mesh turret;
    Put(turret, Rod(Rgb(0.36f, 0.42f, 0.3f)), {0, 0, 0}, {0.6f, 0.16f, 0.6f});
    engine::Mesh barrel;
    Put(barrel, Rod(Rgb(0.2f, 0.22f, 0.2f)), {0, 0, 0}, {0.26f, 0.42f, 0.26f}, {0, 60, 0});
    Put(barrel, Rod(Rgb(0.1f, 0.1f, 0.1f)), {0, 0.2f, 0.12f}, {0.18f, 0.05f, 0.18f}, {0, 60, 0});
    const MeshRef meshes[3] = {Share(base), Share(turret), Share(barrel)};
    auto lit = Lit();
    auto fx = Glow();
    return engine::MakeTemplate("Tower_5", [=](engine::GameObject& root) {
        auto& tower = root.AddComponent<MortarTower>();
        AddMesh(root.CreateChild("Bottom"), meshes[0], lit);
        // V hangs from H, 0.2 + 0.2 = 0.4 above the root. The muzzle point and its smoke sit under
        // V, so they follow the turns of both pivots.
        engine::GameObject& h = Point(root, "RotatePart_H", {0, 0.2f, 0});
        AddMesh(h.CreateChild("Turret"), meshes[1], lit);
        engine::GameObject& v = Point(h, "RotatePart_V", {0, 0.2f, 0});
        AddMesh(v.CreateChild("Barrel"), meshes[2], lit);
        tower.RotatePart_H = &h;
        tower.RotatePart_V = &v;
        tower.ShotStartPos = &Point(v, "ShotStartPos", {0, 0.3f, 0.2f});
        auto& smoke = Particles(*tower.ShotStartPos, "MuzzleBlast", {0, 0, 0}, fx);
        smoke.playOnAwake = false;
        smoke.main.loop = false;
        smoke.main.duration = 0.2f;
        smoke.main.startLifetime = 0.6f;
        smoke.main.startSpeed = 1.2f;
        smoke.main.startSize = 0.2f;
        smoke.main.startColor = {0.9f, 0.85f, 0.75f, 0.9f};
        smoke.main.endColor = {0.5f, 0.5f, 0.5f, 0.0f};
        smoke.emission.rateOverTime = 0.0f;
        smoke.emission.burstCount = 14;
        smoke.shape.radius = 0.1f;
        tower.ParticleSystem = &smoke;  // its shot sound is the sound manager's
    });
}

// Kind 6: an ice spire with a crystal head.
engine::TemplateRef FrostTowerTemplate() {
    engine::Mesh base = Footing(Rgb(0.8f, 0.9f, 0.95f));
    Put(base, Spike(Rgb(0.6f, 0.82f, 0.95f)), {0, 0.1f, 0}, {0.42f, 0.7f, 0.42f});
    auto head = [](bool upgraded) {
        engine::Mesh m;
        // The upgraded ball grows from 0.24 to 0.24 x 1.35 = 0.324 across, and its spikes go from
        // three to six. The size is worked into the mesh, so changing the look leaves the object's
        // own scale alone.
        const float s = upgraded ? 1.35f : 1.0f;
        Put(m, Ball(Rgb(0.75f, 0.95f, 1.0f)), {0, 0, 0}, glm::vec3(0.24f * s));
        for (int i = 0; i < (upgraded ? 6 : 3); ++i) {
            Put(m, Spike(Rgb(0.55f, 0.85f, 1.0f)), {0, 0, 0}, {0.07f * s, 0.26f * s, 0.07f * s},
                {120.0f * i / (upgraded ? 2.0f : 1.0f), 35, 0});
        }
        return m;
    };
    const MeshRef baseMesh = Share(std::move(base));
    const MeshRef heads[2] = {Share(head(false)), Share(head(true))};
    auto lit = Lit();
    return engine::MakeTemplate("Tower_6", [=](engine::GameObject& root) {
        auto& tower = root.AddComponent<FrostTower>();
        AddMesh(root.CreateChild("Bottom"), baseMesh, lit);
        engine::GameObject& rotate = Point(root, "RotatePart", {0, 0.78f, 0});
        tower.RotatePart = &rotate;
        tower.Mesh_Tower_1_RotatePart = &AddMesh(rotate.CreateChild("Head"), heads[0], lit);
        tower.MeshList_Tower_1_RotatePart = {heads[0], heads[1]};
        tower.ShotStartPos = &Point(rotate, "ShotStartPos", {0, 0, 0.2f});
        tower.Player_Shot = &ShotPlayer(root, "Sounds/Effects/ice_shot", 0.45f);
    });
}

// Kind 7: a wooden totem with teal rings, and the ring of its aura on the ground.
engine::TemplateRef SlowingTotemTemplate() {
    engine::Mesh m = Footing(look::kStone);
    for (int i = 0; i < 3; ++i) {
        // Each storey is 0.22 above the last: the wood is placed at 0.1, 0.32 and 0.54, its teal
        // bands at 0.28, 0.5 and 0.72. The ball goes on top at 0.86, the height used again for
        // ShotStartPos.
        Put(m, Rod(look::kWood), {0, 0.1f + 0.22f * i, 0}, {0.26f, 0.2f, 0.26f});
        Put(m, Rod(Rgb(0.2f, 0.78f, 0.72f)), {0, 0.28f + 0.22f * i, 0}, {0.34f, 0.04f, 0.34f});
    }
    Put(m, Ball(Rgb(0.3f, 0.95f, 0.85f)), {0, 0.86f, 0}, glm::vec3(0.18f));
    const MeshRef mesh = Share(std::move(m));
    auto lit = Lit();
    auto fx = Glow();
    return engine::MakeTemplate("Tower_7", [=](engine::GameObject& root) {
        auto& tower = root.AddComponent<SlowingTotem>();
        AddMesh(root.CreateChild("Body"), mesh, lit);
        tower.ShotStartPos = &Point(root, "ShotStartPos", {0, 0.86f, 0});
        // The edge of the aura: a loop of unit radius, scaled to the range at activation.
        engine::GameObject& ringObject = Point(root, "AuraRing", {0, 0.05f, 0});
        auto& ring = ringObject.AddComponent<engine::LineRenderer>();
        // The points must be in local space for the object's scale to widen the ring; in world
        // space scaling would not reach them.
        ring.useWorldSpace = false;
        ring.loop = true;
        // 48 points, 7.5 degrees apart: i = 0 gives (0, 0, 1) and i = 12 gives (1, 0, 0). The
        // first is not repeated at the end, because `loop` joins the last point back to it.
        for (int i = 0; i < 48; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / 48.0f;
            ring.points.push_back({std::sin(a), 0.0f, std::cos(a)});
        }
        ring.startWidth = ring.endWidth = 0.06f;
        ring.startColor = ring.endColor = glm::vec4(0.4f, 1.0f, 0.9f, 0.55f);
        ring.material = fx;
        tower.AuraRing = &ringObject;
        auto& aura = Particles(root, "Aura", {0, 0.05f, 0}, fx);
        aura.main.loop = true;
        aura.main.duration = 1.0f;
        aura.main.startLifetime = 1.2f;
        // The particles start at rest and are lifted by the upward gravity alone, about 0.5 x 0.8
        // x 1.2 x 1.2 = 0.58 units before they fade. Some 10 x 1.2 = 12 are alive at a time.
        aura.main.startSpeed = 0.0f;
        aura.main.startSize = 0.1f;
        aura.main.startColor = {0.4f, 1.0f, 0.9f, 0.8f};
        aura.main.endColor = {0.4f, 1.0f, 0.9f, 0.0f};
        aura.main.gravity = {0, 0.8f, 0};
        aura.emission.rateOverTime = 10.0f;
        aura.shape.shapeType = engine::EmitterShape::Circle;
        aura.shape.radius = 1.0f;
        tower.ParticleSystem = &aura;
    });
}

// Kind 8: a tall thin tower with a long gun, and its aiming line.
engine::TemplateRef SniperTemplate() {
    engine::Mesh base = Footing(Rgb(0.62f, 0.6f, 0.55f));
    Put(base, Block(Rgb(0.42f, 0.4f, 0.36f)), {0, 0.55f, 0}, {0.3f, 0.7f, 0.3f});
    engine::Mesh gun;
    Put(gun, Block(Rgb(0.2f, 0.2f, 0.24f)), {0, 0, 0}, {0.22f, 0.16f, 0.26f});
    Put(gun, Rod(Rgb(0.12f, 0.12f, 0.14f)), {0, 0, 0.1f}, {0.06f, 0.6f, 0.06f}, {0, 90, 0});
    Put(gun, Ball(Rgb(0.9f, 0.15f, 0.1f)), {0, 0.1f, 0}, glm::vec3(0.07f));
    const MeshRef meshes[2] = {Share(base), Share(gun)};
    auto lit = Lit();
    auto line = Glow();
    return engine::MakeTemplate("Tower_8", [=](engine::GameObject& root) {
        auto& tower = root.AddComponent<SniperTower>();
        AddMesh(root.CreateChild("Bottom"), meshes[0], lit);
        engine::GameObject& rotate = Point(root, "RotatePart", {0, 1.0f, 0});
        AddMesh(rotate.CreateChild("Gun"), meshes[1], lit);
        tower.RotatePart = &rotate;
        tower.ShotStartPos = &Point(rotate, "ShotStartPos", {0, 0, 0.72f});
        // The aiming line hangs from the root, so the gun's turning does not carry it along. Only
        // its look is set here, not its points.
        engine::GameObject& aimObject = root.CreateChild("AimLine");
        auto& aim = aimObject.AddComponent<engine::LineRenderer>();
        aim.startWidth = aim.endWidth = 0.03f;
        aim.startColor = {1.0f, 0.2f, 0.15f, 0.9f};
        aim.endColor = {1.0f, 0.2f, 0.15f, 0.5f};
        aim.material = line;
        tower.AimLineRender = &aim;
        tower.Player_Shot = &ShotPlayer(root, "Sounds/Effects/sniper_shot", 0.6f);
    });
}

}  // namespace

// The id is the tower's kind, so 3 gives "Prefabs/Towers/Tower_3". It is not checked: a number
// outside 1 to 8 still gives a path, but MakeTowerTemplates has no template for it.
std::string TowerPrefabPath(int id) {
    return "Prefabs/Towers/Tower_" + std::to_string(id);
}

std::vector<std::pair<std::string, engine::TemplateRef>> MakeTowerTemplates() {
    // The place in the array decides the kind, id 1 taking made[0]. The order has to follow the
    // numbers in the template names, or a path would lead to another tower.
    const engine::TemplateRef made[kTowerTypes] = {
        ArrowTowerTemplate(), BeamTowerTemplate(),  BlastTowerTemplate(),   FlameTowerTemplate(),
        MortarTemplate(),     FrostTowerTemplate(), SlowingTotemTemplate(), SniperTemplate()};
    std::vector<std::pair<std::string, engine::TemplateRef>> templates;
    for (int id = 1; id <= kTowerTypes; ++id) {
        templates.emplace_back(TowerPrefabPath(id), made[id - 1]);
    }
    return templates;
}

void AddProjectileTemplates(PrefabDatabase& prefabs) {
    auto lit = Lit();
    auto fx = Glow();
    engine::Mesh arrow;
    Put(arrow, Block(look::kWood), {0, 0, 0}, {0.03f, 0.03f, 0.34f});
    Put(arrow, Spike(look::kStone), {0, 0, 0.17f}, {0.07f, 0.09f, 0.07f}, {0, 90, 0});
    // The copy has to be taken before `arrow` is moved from below. Adding the red ball to the copy
    // leaves the plain arrow as it was.
    engine::Mesh explosive = arrow;
    Put(explosive, Ball(Rgb(0.95f, 0.3f, 0.1f)), {0, 0, 0.16f}, glm::vec3(0.1f));
    const MeshRef arrowMeshes[2] = {Share(std::move(arrow)), Share(std::move(explosive))};
    prefabs.Bullet_Tower_Arrow =
        engine::MakeTemplate("Bullet_Tower_Arrow", [=](engine::GameObject& root) {
            auto& bullet = root.AddComponent<Bullet_Tower_Arrow>();
            // Asked when the lambda runs, so one template serves matches with and without drawing.
            // The component comes before the check because the flight needs it. Without drawing,
            // MeshFilter, MeshList and Trail keep their initial values, and code that uses them
            // has to allow for that.
            if (!root.runtime().presenting()) {
                return;  // nothing draws the match: the flight is all there is
            }
            bullet.MeshFilter = &AddMesh(root.CreateChild("Body"), arrowMeshes[0], lit);
            bullet.MeshList = {arrowMeshes[0], arrowMeshes[1]};
            auto& trail = root.CreateChild("Trail").AddComponent<engine::TrailRenderer>();
            trail.time = 0.25f;
            trail.startWidth = 0.06f;
            trail.endWidth = 0.0f;
            trail.startColor = {1.0f, 1.0f, 0.95f, 0.8f};
            trail.endColor = {1.0f, 1.0f, 0.95f, 0.0f};
            trail.minVertexDistance = 0.05f;
            trail.material = fx;
            bullet.Trail = &trail;
        });

    const MeshRef shell = Share(engine::MakeSphere(0.13f, 4, 8, Rgb(0.15f, 0.15f, 0.16f)));
    prefabs.Bullet_Tower_Mortar =
        engine::MakeTemplate("Bullet_Tower_Mortar", [=](engine::GameObject& root) {
            root.AddComponent<Bullet_Tower_Mortar>();
            if (root.runtime().presenting()) {
                AddMesh(root.CreateChild("Shell"), shell, lit);
            }
        });

    const MeshRef ball = Share(engine::MakeSphere(0.12f, 4, 8, Rgb(0.7f, 0.92f, 1.0f)));
    prefabs.Bullet_Tower_IceBall =
        engine::MakeTemplate("Bullet_Tower_IceBall", [=](engine::GameObject& root) {
            auto& bullet = root.AddComponent<Bullet_Tower_IceBall>();
            if (!root.runtime().presenting()) {
                return;
            }
            // The ball has an object of its own beside the sparkle, so hiding it through
            // DisplayObject does not take the sparkle along.
            engine::GameObject& display = root.CreateChild("Ball");
            AddMesh(display, ball, lit);
            bullet.DisplayObject = &display;
            auto& sparkle = Particles(root, "Sparkle", {0, 0, 0}, fx);
            sparkle.main.loop = true;
            sparkle.main.duration = 1.0f;
            sparkle.main.startLifetime = 0.4f;
            sparkle.main.startSpeed = 0.3f;
            sparkle.main.startSize = 0.07f;
            sparkle.main.startColor = {0.8f, 0.95f, 1.0f, 0.9f};
            sparkle.main.endColor = {0.6f, 0.85f, 1.0f, 0.0f};
            sparkle.emission.rateOverTime = 30.0f;
            sparkle.shape.radius = 0.08f;
            bullet.ParticleSystem = &sparkle;
        });

    const MeshRef tracer = Share(engine::MakeBox({0.04f, 0.04f, 0.4f}, Rgb(1.0f, 0.9f, 0.4f)));
    // Unlit, so the tracer keeps its bright yellow whatever the light.
    const auto unlit = engine::MakeMaterial(engine::shaders::kUnlit);
    prefabs.Bullet_Tower_Snipe =
        engine::MakeTemplate("Bullet_Tower_Snipe", [=](engine::GameObject& root) {
            root.AddComponent<Bullet_Tower_Snipe>();
            if (root.runtime().presenting()) {
                AddMesh(root.CreateChild("Tracer"), tracer, unlit);
            }
        });

    prefabs.Explode_Bullet_Tower_Mortar =
        engine::MakeTemplate("Explode_Bullet_Tower_Mortar", [fx](engine::GameObject& root) {
            auto& blast = Particles(root, "Blast", {0, 0, 0}, fx);
            // The particles are the one component added here, and playOnAwake keeps its default,
            // where the towers' blast, flame and muzzle effects turn it off. The burst of 40
            // spreads about 3.2 x 0.55 = 1.76 units while it fades from yellow to a clear grey.
            blast.main.loop = false;
            blast.main.duration = 0.2f;
            blast.main.startLifetime = 0.55f;
            blast.main.startSpeed = 3.2f;
            blast.main.startSize = 0.3f;
            blast.main.startColor = {1.0f, 0.8f, 0.35f, 1.0f};
            blast.main.endColor = {0.45f, 0.4f, 0.38f, 0.0f};
            blast.main.gravity = {0, 1.0f, 0};
            blast.emission.rateOverTime = 0.0f;
            blast.emission.burstCount = 40;
            blast.shape.radius = 0.25f;
        });
}

}  // namespace skerry
