#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Runtime;
class Transform;

// Base of every part attached to a scene object. The hooks run in the order of the loop: Awake
// when created (once the object is active), Start once before the first step or update that
// would visit it, then while active and enabled: FixedUpdate in every fixed step and
// LogicUpdate in every logic frame in which game time runs (the rules), Update and LateUpdate
// in every drawn frame (the screen: input, animation, cameras, layout); OnDestroy when the
// object or the component is freed.
//
// The runtime calls FixedUpdate, LogicUpdate, Update and LateUpdate only on components whose
// kind overrides them: the base versions tell it, the first time they run, that the kind has
// none, and from then on no component of that kind is visited for that hook. An override must
// therefore never call Component's own versions of them.
//
// A kind that declares `using ListedAs = Kind;` is kept, while enabled, in the runtime's list
// `runtime.All<Kind>()` (its derived kinds too): renderers, cameras, raycasters and the like.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Runtime& runtime() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // Asleep, the component keeps every other part of its life (it stays enabled, its delayed
    // calls run) but gets no FixedUpdate, LogicUpdate, Update or LateUpdate until it wakes: for
    // parts whose per-frame work waits on an event, such as a standing island or an idle particle
    // effect.
    bool sleeping() const { return sleeping_; }
    void Sleep();
    void Wake();

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Delayed and repeating calls in game time, owned by this component: they end with it.
    void Invoke(std::string name, float delaySeconds, std::function<void()> call);
    void InvokeRepeating(std::string name, float firstDelaySeconds, float periodSeconds,
                         std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate();
    virtual void LogicUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Runtime;

    static constexpr std::uint32_t kNotListed = 0xFFFFFFFFu;

    GameObject* gameObject_ = nullptr;
    // Places in the runtime's per-hook lists (fixed step, logic update, update, late update).
    std::array<std::uint32_t, 4> hookIndex_{kNotListed, kNotListed, kNotListed, kNotListed};
    std::uint64_t serial_ = 0;           // creation order within its runtime
    std::size_t typeSlot_ = 0;           // the dynamic kind, for what the runtime knows of it
    std::size_t listType_ = kNotListed;  // the kind of the enabled list it joins, if any
    std::size_t listSlot_ = 0;           // its place in that list
    std::uint8_t missingHooks_ = 0;      // hooks the base versions reported as not overridden
    bool enabled_ = true;
    bool sleeping_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool hooksQueued_ = false;    // waits to join the hook lists
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyHookRun_ = false;
};

}  // namespace engine
