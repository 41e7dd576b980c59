#pragma once

#include <string_view>

namespace engine::gl {

// GLSL ES 3.00 sources of the built-in shaders, by shader name, and of the device's own
// programs. Scene shaders take the vertex layout of Mesh plus a per-instance model matrix and
// tint; full-screen shaders draw one triangle covering the image and read _MainTex.
struct ShaderSource {
    std::string_view vertex;
    std::string_view fragment;
    bool fullScreen = false;
};

// The source of a named shader, or nullptr when there is none by that name.
const ShaderSource* FindShaderSource(std::string_view name);
// The plain copy used by blits without a material.
const ShaderSource& CopyShaderSource();

}  // namespace engine::gl
