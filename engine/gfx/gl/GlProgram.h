#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <string_view>

namespace engine::gl {

// Compiles and links a GLSL ES 3.00 program. 0, with `error` naming the shader and the stage that
// failed and quoting the driver's log, when it does not build.
GLuint BuildProgram(std::string_view name, std::string_view vertexSource,
                    std::string_view fragmentSource, std::string& error);

}  // namespace engine::gl
