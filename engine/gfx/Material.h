/*
 * Describes how a surface is drawn: a shader name, a colour, a queue and two tables of named
 * settings. Vectors and floats are kept apart, so one name can stand in both. Setters overwrite,
 * while getters look a name up without adding it, so reading leaves the tables unchanged.
 * Materials are shared by pointer, so a change made through one MaterialRef shows for every
 * holder.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include <glm/glm.hpp>

namespace engine {

// Where a material draws among the others: opaque first, then transparent.
enum class RenderQueue : int { Opaque = 2000, Transparent = 3000 };

// A shader by name with its settings. Names of the built-in shaders are in Shaders.h.
class Material {
public:
    explicit Material(std::string shaderName) : shaderName_(std::move(shaderName)) {}

    const std::string& shaderName() const { return shaderName_; }

    glm::vec4 color{1.0f};
    RenderQueue renderQueue = RenderQueue::Opaque;
    bool isTransparent() const { return renderQueue == RenderQueue::Transparent; }

    void SetVector(const std::string& name, const glm::vec4& value) { vectors_[name] = value; }
    // Tells a vector that was never set from one set to zero; GetVector returns zero for both.
    bool HasVector(const std::string& name) const { return vectors_.contains(name); }
    glm::vec4 GetVector(const std::string& name) const {
        const auto found = vectors_.find(name);
        return found != vectors_.end() ? found->second : glm::vec4(0.0f);
    }
    const std::map<std::string, glm::vec4>& vectors() const { return vectors_; }

    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name, float fallback = 0.0f) const {
        const auto found = floats_.find(name);
        return found != floats_.end() ? found->second : fallback;
    }
    const std::map<std::string, float>& floats() const { return floats_; }

private:
    std::string shaderName_;
    std::map<std::string, glm::vec4> vectors_;
    std::map<std::string, float> floats_;
};

using MaterialRef = std::shared_ptr<Material>;

inline MaterialRef MakeMaterial(std::string shaderName, glm::vec4 color = glm::vec4(1.0f)) {
    auto material = std::make_shared<Material>(std::move(shaderName));
    // The alpha given here does not choose the queue: the material stays Opaque until renderQueue
    // is set.
    material->color = color;
    return material;
}

}  // namespace engine
