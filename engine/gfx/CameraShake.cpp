/*
 * Keeps a list of fading wobbles and lays their sum on the camera's local position. Each late
 * update ages the wobbles, drops the finished ones and writes the offset; if a pose is written
 * afterwards, OnPoseWritten lays the same offset on the new place. ApplyOffset remembers the place
 * without the shake, so the offset neither piles up from frame to frame nor stays behind.
 */
#include "engine/gfx/CameraShake.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/CameraBrain.h"

namespace engine {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Fades by the square of the time left: an amplitude of 0.4 is down to 0.4 * 0.25 = 0.1 halfway
// through. The duration must be above 0, which Shake sees to.
float Envelope(float amplitude, float elapsed, float duration) {
    const float left = 1.0f - std::clamp(elapsed / duration, 0.0f, 1.0f);
    return amplitude * left * left;
}

}  // namespace

int CameraShake::Shake(float amplitude, float duration, float frequency) {
    // Written as negations so that NaN is turned away too. Ids start at 1, so the 0 returned here
    // stands for no shake.
    if (!(amplitude > 0.0f) || !(duration > 0.0f)) {
        return 0;
    }
    Random& random = runtime().cosmeticRandom();
    Wobble wobble{nextId_++, amplitude, duration, std::max(frequency, 0.0f)};
    wobble.phases =
        glm::vec4(random.Value(), random.Value(), random.Value(), random.Value()) * kTwoPi;
    shakes_.push_back(wobble);
    return wobble.id;
}

bool CameraShake::IsShaking(int id) const {
    return std::any_of(shakes_.begin(), shakes_.end(),
                       [id](const Wobble& wobble) { return wobble.id == id; });
}

// The offset already on the camera stays until the next late update works it out again.
void CameraShake::Stop(int id) {
    std::erase_if(shakes_, [id](const Wobble& wobble) { return wobble.id == id; });
}

void CameraShake::StopAll() {
    shakes_.clear();
}

CameraShake* CameraShake::OnMainCamera(Runtime& runtime) {
    Camera* main = nullptr;
    for (Camera* camera : runtime.All<Camera>()) {
        if (camera->cameraType != CameraType::Game || !camera->isActiveAndEnabled()) {
            continue;
        }
        const bool driven = camera->GetComponent<CameraBrain>() != nullptr;
        const bool mainDriven = main != nullptr && main->GetComponent<CameraBrain>() != nullptr;
        // A driven camera beats an undriven one; between equals the lower depth wins, and a tie
        // keeps the one found first.
        if (main == nullptr || (driven && !mainDriven) ||
            (driven == mainDriven && camera->depth < main->depth)) {
            main = camera;
        }
    }
    if (main == nullptr) {
        return nullptr;
    }
    if (CameraShake* shake = main->GetComponent<CameraShake>()) {
        return shake;
    }
    return &main->gameObject().AddComponent<CameraShake>();
}

glm::vec3 CameraShake::ComputeOffset() const {
    glm::vec2 sum(0.0f);
    float largest = 0.0f;
    for (const Wobble& w : shakes_) {
        const float envelope = Envelope(w.amplitude, w.elapsed, w.duration);
        const float angle = kTwoPi * w.frequency * w.elapsed;
        // Two unrelated sines per axis, so the wobble does not look like a clean circle.
        const float x =
            0.7f * std::sin(angle + w.phases.x) + 0.3f * std::sin(2.3f * angle + w.phases.z);
        const float y =
            0.7f * std::sin(1.1f * angle + w.phases.y) + 0.3f * std::sin(1.9f * angle + w.phases.w);
        sum += envelope * glm::vec2(x, y);
        largest = std::max(largest, envelope);
    }
    // Limits the sum to the strongest envelope: envelopes of 0.3 and 0.1 pulling the same way
    // would reach 0.4 and are scaled back to 0.3. It also holds a single shake to its envelope on
    // the diagonal.
    const float length = glm::length(sum);
    if (length > largest && length > 0.0f) {
        sum *= largest / length;
    }
    // localPosition is in the parent's space, so the local rotation turns the offset from the
    // camera's axes into it.
    return transform().localRotation * glm::vec3(sum, 0.0f);
}

void CameraShake::LateUpdate() {
    const float dt = runtime().time().unscaledDeltaTime();
    for (Wobble& wobble : shakes_) {
        wobble.elapsed += dt;
    }
    std::erase_if(shakes_, [](const Wobble& w) { return w.elapsed >= w.duration; });
    offset_ = shakes_.empty() ? glm::vec3(0.0f) : ComputeOffset();
    ApplyOffset(false);
}

void CameraShake::OnPoseWritten() {
    ApplyOffset(true);
}

void CameraShake::OnDisable() {
    shakes_.clear();
    offset_ = glm::vec3(0.0f);
    ApplyOffset(false);
}

void CameraShake::ApplyOffset(bool placedAnew) {
    glm::vec3& position = transform().localPosition;
    // With a base of 5 and an offset of 0.2, 5.2 is written. Finding 5.2 next time keeps the base
    // at 5; finding 7 makes 7 the base.
    if (placedAnew || !applied_ || position != written_) {
        base_ = position;
    }
    // Puts back the stored base instead of subtracting the offset, so no rounding error is left.
    if (offset_ == glm::vec3(0.0f)) {
        position = base_;
        applied_ = false;
        return;
    }
    position = base_ + offset_;
    written_ = position;
    applied_ = true;
}

}  // namespace engine
