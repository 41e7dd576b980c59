/*
 * Simulates particles on the processor as a plain list in world space. Start and Play set a system
 * going, and from then on Update ages the live particles and runs the emission cycles, both of
 * which end in Emit or in particles being removed. The playing flag and the list together decide
 * when the component sleeps: it does so once emission has stopped and the last particle is gone,
 * and Play wakes it.
 */
#include "engine/gfx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

}  // namespace

void ParticleSystem::Start() {
    if (playOnAwake) {
        Play();
    }
    if (!runtime().presenting() || (!playing_ && particles_.empty())) {
        Sleep();  // nothing to simulate until it is played, or nothing to show at all
    }
}

void ParticleSystem::Play() {
    if (!runtime().presenting()) {
        // Nothing draws it: it only knows it plays, for those who ask.
        playing_ = main.loop || main.duration > 0.0f;
        return;
    }
    // Comes before the playing test: a system that Start put to sleep with its playing flag
    // already set would otherwise stay asleep on a later Play.
    Wake();
    if (playing_) {
        return;
    }
    playing_ = true;
    cycleTime_ = 0.0f;
    emitCarry_ = 0.0f;
    if (emission.enabled) {
        Emit(emission.burstCount);
    }
    // A one-shot system without a duration is finished after its burst. Left playing, it would
    // stream forever, since RunCycles takes a duration of 0 as a cycle without end.
    if (!main.loop && main.duration <= 0.0f) {
        playing_ = false;
    }
}

// An upper estimate built from distance = speed * t + half * gravity * t squared, as if all parts
// pointed the same way. With the default settings it is 1 + 25 + 0 + 1 = 27 units.
float ParticleSystem::Reach() const {
    const float life = std::max(main.startLifetime, 0.0f);
    const float fall = 0.5f * glm::length(main.gravity) * life * life;
    return std::max(shape.radius, 0.0f) + std::abs(main.startSpeed) * life + fall +
           std::abs(main.startSize);
}

void ParticleSystem::Update() {
    const float dt = runtime().time().deltaTime();
    if (!(dt > 0.0f) || !inView_) {
        return;
    }
    // Ageing first means that particles emitted in this update stay at their starting place and
    // age until the next one.
    Age(dt);
    if (playing_) {
        RunCycles(dt);
    }
    if (!playing_ && particles_.empty()) {
        Sleep();  // every particle has played out: nothing to do until the next Play
    }
}

void ParticleSystem::Age(float dt) {
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += main.gravity * dt;
        p.position += p.velocity * dt;
        // The share is capped at 1 because this step may carry the age past the lifetime. Emit
        // admits only positive lifetimes, so the division never meets zero.
        p.color = glm::mix(main.startColor, main.endColor, std::min(p.age / p.lifetime, 1.0f));
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::RunCycles(float dt) {
    const bool cycles = main.duration > 0.0f;
    float remaining = dt;
    while (playing_ && remaining > 0.0f) {
        // A step stops at the end of the cycle, so one long frame can cross several cycles. With a
        // duration of 1, 0.9 already played and dt 0.3, it plays 0.1, starts the next cycle with
        // its burst, then plays 0.2.
        const float step = cycles ? std::min(remaining, main.duration - cycleTime_) : remaining;
        remaining -= step;
        cycleTime_ += step;
        if (emission.enabled) {
            // The fraction is carried over so that slow streams still emit at high frame rates: at
            // 10 a second and steps of 0.016 s each adds 0.16, and the seventh reaches 1.12, emits
            // one and keeps 0.12.
            emitCarry_ += std::max(emission.rateOverTime, 0.0f) * step;
            const float whole = std::floor(emitCarry_);
            emitCarry_ -= whole;
            Emit(static_cast<int>(whole));
        }
        if (cycles && cycleTime_ >= main.duration) {
            cycleTime_ = 0.0f;
            if (!main.loop) {
                playing_ = false;
            } else if (emission.enabled) {
                Emit(emission.burstCount);
            }
        }
    }
}

void ParticleSystem::Emit(int count) {
    if (count <= 0 || !(main.startLifetime > 0.0f)) {
        return;
    }
    Random& random = runtime().cosmeticRandom();
    const glm::vec3 origin = transform().position();
    const glm::quat rotation = transform().rotation();
    const float radius = std::max(shape.radius, 0.0f);
    // Particles beyond the limit are dropped, not owed: RunCycles has already taken them off the
    // carry.
    for (int i = 0; i < count && particles_.size() < main.maxParticles; ++i) {
        glm::vec3 direction(0.0f);
        float distance = 0.0f;
        if (shape.shapeType == EmitterShape::Sphere) {
            // Uniform over the ball: a uniform direction, and the cube root spreads the distance
            // evenly by volume.
            const float y = random.Range(-1.0f, 1.0f);
            const float turn = random.Range(0.0f, kTwoPi);
            // The radius of the unit sphere's horizontal circle at height y, such as 0.8 at y =
            // 0.6. The max keeps a rounding error from giving the root a negative number.
            const float flat = std::sqrt(std::max(0.0f, 1.0f - y * y));
            direction = glm::vec3(flat * std::sin(turn), y, flat * std::cos(turn));
            distance = radius * std::cbrt(random.Value());
        } else {
            const float turn = random.Range(0.0f, kTwoPi);
            direction = glm::vec3(std::sin(turn), 0.0f, std::cos(turn));
            // The square root spreads the points evenly by area; without it they would crowd at
            // the centre.
            distance = radius * std::sqrt(random.Value());
        }
        const glm::vec3 worldDirection = rotation * direction;
        Particle p;
        p.position = origin + worldDirection * distance;
        p.velocity = worldDirection * main.startSpeed;
        p.size = main.startSize;
        p.color = main.startColor;
        p.lifetime = main.startLifetime;
        particles_.push_back(p);
    }
}

}  // namespace engine
