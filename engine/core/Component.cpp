/*
 * Passes a component's requests on to its object and runtime. Changes of the enabled and sleeping
 * flags are stored first and then reported to the runtime, while delayed calls go to its scheduler
 * with this component as owner. All of it goes through gameObject_, so the component must be
 * attached first.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}

Runtime& Component::runtime() const {
    return gameObject_->runtime();
}

void Component::SetEnabled(bool enabled) {
    // Setting the same value again does not notify the runtime.
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    runtime().OnEnabledChanged(*this);
}

void Component::Sleep() {
    if (!sleeping_) {
        sleeping_ = true;
        runtime().OnSleepChanged(*this);
    }
}

void Component::Wake() {
    if (sleeping_) {
        sleeping_ = false;
        runtime().OnSleepChanged(*this);
    }
}

// Reached only when a kind does not override the hook: the runtime stops visiting the kind.
void Component::FixedUpdate() {
    // One bit per hook, in the order of hookIndex_: a kind that overrides only Update ends with
    // bits 0, 1 and 3 set, which is 11.
    missingHooks_ |= 1u << 0;
}

void Component::LogicUpdate() {
    missingHooks_ |= 1u << 1;
}

void Component::Update() {
    missingHooks_ |= 1u << 2;
}

void Component::LateUpdate() {
    missingHooks_ |= 1u << 3;
}

bool Component::isActiveAndEnabled() const {
    // Sleep does not count here: a sleeping component can still be active and enabled.
    return IsAlive() && enabled_ && gameObject_->activeInHierarchy();
}

void Component::Invoke(std::string name, float delaySeconds, std::function<void()> call) {
    Runtime& rt = runtime();
    // The delay counts from the current game time, passed along as the starting point.
    rt.scheduler().Invoke(*this, std::move(name), rt.time().time(), DecimalSeconds(delaySeconds),
                          std::move(call));
}

void Component::InvokeRepeating(std::string name, float firstDelaySeconds, float periodSeconds,
                                std::function<void()> call) {
    Runtime& rt = runtime();
    rt.scheduler().InvokeRepeating(*this, std::move(name), rt.time().time(),
                                   DecimalSeconds(firstDelaySeconds), DecimalSeconds(periodSeconds),
                                   std::move(call));
}

void Component::CancelInvoke(std::string_view name) {
    runtime().scheduler().CancelInvoke(*this, name);
}

void Component::CancelInvoke() {
    runtime().scheduler().CancelInvoke(*this);
}

bool Component::IsInvoking(std::string_view name) const {
    return runtime().scheduler().IsInvoking(*this, name);
}

}  // namespace engine
