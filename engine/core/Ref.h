#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"

namespace engine {

// Thrown when code reaches through a reference whose object is gone.
class MissingReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

[[noreturn]] void ThrowMissingReference(const std::type_info& type);

// A weak, checked reference to an engine object. A destroyed object counts as none in every
// presence test: `if (ref)`, `ref == nullptr`, `ref.get()`. Two references are equal when they
// name the same object, even after it was destroyed, so a destroyed object can still be found
// and removed from a list.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object), life_(object ? object->lifeToken() : nullptr) {}
    Ref(T& object) : Ref(&object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : object_(other.object_), life_(other.life_) {}

    bool alive() const { return object_ != nullptr && life_->alive; }
    explicit operator bool() const { return alive(); }

    // The object, or nullptr when there is none or it has been destroyed.
    T* get() const { return alive() ? object_ : nullptr; }
    T* operator->() const {
        if (!alive()) {
            ThrowMissingReference(typeid(T));
        }
        return object_;
    }
    T& operator*() const { return *operator->(); }

    void reset() {
        object_ = nullptr;
        life_.reset();
    }

    // True when both name the same object; a reference to nothing equals any dead reference.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        if (life_ == nullptr || other.life_ == nullptr) {
            return !alive() && !other.alive();
        }
        return life_ == other.life_;
    }
    bool operator==(std::nullptr_t) const { return !alive(); }
    bool operator==(const T* object) const { return *this == Ref(const_cast<T*>(object)); }

    // Names the same object as `object`, alive or not.
    bool Is(const Object* object) const {
        return object != nullptr && life_ == object->lifeToken();
    }

private:
    template <class>
    friend class Ref;

    T* object_ = nullptr;
    std::shared_ptr<const LifeToken> life_;
};

// Reference of a derived type, or none when the object is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.get()));
}

}  // namespace engine
