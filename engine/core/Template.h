#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class GameObject;

// A named factory that builds a ready-made object tree (components, children, scene points,
// field values) into a fresh root object. Runtime::Instantiate clones one.
class Template {
public:
    using Builder = std::function<void(GameObject& root)>;

    Template(std::string name, Builder builder)
        : name_(std::move(name)), builder_(std::move(builder)) {}

    const std::string& name() const { return name_; }
    void Build(GameObject& root) const { builder_(root); }

private:
    std::string name_;
    Builder builder_;
};

using TemplateRef = std::shared_ptr<const Template>;

inline TemplateRef MakeTemplate(std::string name, Template::Builder builder) {
    return std::make_shared<const Template>(std::move(name), std::move(builder));
}

}  // namespace engine
