#pragma once

#include <memory>

namespace engine {

// Shared by an engine object and every reference to it, so a reference can tell that the
// object has been destroyed even after its memory is gone.
struct LifeToken {
    bool alive = true;
};

// Base of scene objects and components: anything a Ref can point at.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    // False from the moment the object is destroyed, not only once it is freed.
    bool IsAlive() const { return alive_; }
    const std::shared_ptr<const LifeToken>& lifeToken() const { return constLife_; }

protected:
    Object() : life_(std::make_shared<LifeToken>()), constLife_(life_) {}
    void MarkDestroyed() {
        alive_ = false;
        life_->alive = false;
    }

private:
    bool alive_ = true;  // the token's flag, kept here too so the frame loop reads it cheaply
    std::shared_ptr<LifeToken> life_;
    std::shared_ptr<const LifeToken> constLife_;
};

}  // namespace engine
