#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/gfx/Material.h"

namespace engine {

// One live particle, in world space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float size = 1.0f;
    glm::vec4 color{1.0f};
    float age = 0.0f;  // game seconds since it was emitted
    float lifetime = 1.0f;
};

enum class EmitterShape {
    Sphere,  // anywhere inside the ball, moving straight out from its centre
    Circle,  // anywhere on the disc in the object's local x-z plane, moving out within it
};

// Puffs, sparks and smoke. Particles live in world space: once emitted they no longer follow the
// object. The simulation runs in Update on the frame's game time, so effects hold still while the
// game is paused, and it draws only from the runtime's cosmetic random source, so whether effects
// run never changes the match.
//
// A system plays in cycles of main.duration seconds: at the start of each cycle it emits
// emission.burstCount particles at once, and throughout it emits emission.rateOverTime particles
// a second. A looping system starts the next cycle; one that does not loop stops emitting at the
// end of its first, and its live particles play out. With a duration of 0 or less a cycle never
// ends (looping) or ends at once (not looping).
class ParticleSystem : public Component {
public:
    using ListedAs = ParticleSystem;

    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        glm::vec4 startColor{1.0f};
        glm::vec4 endColor{1.0f};  // reached at the end of a particle's life
        glm::vec3 gravity{0.0f};   // world acceleration, units per second squared
        std::size_t maxParticles = 1000;
    };
    struct EmissionModule {
        bool enabled = true;  // off: neither bursts nor the steady stream
        float rateOverTime = 10.0f;
        int burstCount = 0;
    };
    struct ShapeModule {
        EmitterShape shapeType = EmitterShape::Sphere;
        float radius = 1.0f;
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    // Play when the component starts (not when it wakes, so a freshly cloned effect is emitted
    // where its creator then puts it).
    bool playOnAwake = true;
    MaterialRef material;

    // Starts the first cycle with its burst; does nothing while already playing.
    void Play();
    // Stops emitting; live particles play out.
    void Stop() { playing_ = false; }
    // Removes every live particle.
    void Clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    // Seconds into the current cycle.
    float cycleTime() const { return cycleTime_; }

    const std::vector<Particle>& particles() const { return particles_; }
    std::size_t particleCount() const { return particles_.size(); }

    // How far from the object its particles can get: the emitter's radius, what a particle
    // travels in its life, and its size.
    float Reach() const;
    // Said by the renderer every drawn frame: whether the system's reach is in the camera's
    // view. A system out of view holds still (it is not seen), and one in a runtime that
    // nothing draws neither emits nor moves: whether effects run never changes the match.
    void SetInView(bool inView) { inView_ = inView; }

protected:
    void Start() override;
    void Update() override;

private:
    void Emit(int count);
    void Age(float dt);
    void RunCycles(float dt);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool inView_ = true;
    float cycleTime_ = 0.0f;
    float emitCarry_ = 0.0f;  // share of a particle owed by the steady stream
};

}  // namespace engine
