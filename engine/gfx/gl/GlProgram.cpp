/*
 * Turns a vertex and a fragment source into a linked GL program. BuildProgram compiles each stage
 * through CompileStage, links the pair and passes the driver's log back through the error string.
 * It needs a current GL context. A failed step deletes the shaders or program made so far before 0
 * is returned, and the caller owns a program that is returned.
 */
#include "engine/gfx/gl/GlProgram.h"

namespace engine::gl {

namespace {

GLuint CompileStage(GLenum stage, std::string_view source, std::string& log) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.data();
    const auto length = static_cast<GLint>(source.size());
    // The length goes along because a string_view need not end in a null character.
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[2048] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        log = info;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint BuildProgram(std::string_view name, std::string_view vertexSource,
                    std::string_view fragmentSource, std::string& error) {
    std::string info;
    const GLuint vs = CompileStage(GL_VERTEX_SHADER, vertexSource, info);
    if (vs == 0) {
        error = "shader \"" + std::string(name) + "\": the vertex stage does not compile: " + info;
        return 0;
    }
    const GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, info);
    if (fs == 0) {
        glDeleteShader(vs);
        error =
            "shader \"" + std::string(name) + "\": the fragment stage does not compile: " + info;
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here and goes away with the program, so the
    // program is the one handle left to free.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char text[2048] = {};
        glGetProgramInfoLog(program, sizeof text, nullptr, text);
        glDeleteProgram(program);
        error = "shader \"" + std::string(name) + "\" does not link: " + text;
        return 0;
    }
    return program;
}

}  // namespace engine::gl
