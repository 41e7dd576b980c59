/*
 * Holds the GLSL text of the built-in shaders and finds it by name. Each table entry pairs a
 * vertex and a fragment stage: scene shaders share one vertex stage that hands normal, colour and
 * world position on, and full-screen shaders share another that hands on only image coordinates.
 * The in and out names must match between paired stages, or the program does not link. The texts
 * are literals, so views and pointers given out stay valid while the process runs.
 */
#include "engine/gfx/gl/GlShaderSources.h"

#include <array>
#include <utility>

#include "engine/gfx/Shaders.h"

namespace engine::gl {

namespace {

// A mat4 attribute takes four locations, so aModel fills 3 to 6 and aTint starts at 7. The inverse
// transpose keeps normals perpendicular under uneven scale: with a scale of (2, 1, 1), the normal
// (1, 1, 0) becomes (0.5, 1, 0). Its length changes, so lighting must normalize it again.
constexpr std::string_view kSceneVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aTint;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(aModel))) * aNormal;
    vColor = aColor * aTint;
    gl_Position = uViewProj * world;
}
)";

// Flat-shaded: every triangle's vertices carry its face normal. A hemisphere ambient (sky above,
// sea below) and one sun, with distance haze toward the sea colour.
constexpr std::string_view kLitFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec4 vColor;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDir), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 color = vColor.rgb * uColor.rgb * (ambient + uLightColor * diffuse);
    float haze = clamp((distance(vWorld, uCameraPos) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor, haze * haze), vColor.a * uColor.a);
}
)";

// Treats the surface as facing straight up and takes its pattern from world x and z, so
// neighbouring water meshes join without a seam. wave stays within -1 to 1, which scales the base
// colour by 0.86 to 1.0, and crests begin to show above 0.55. Haze is squared to hold back near
// the camera: halfway through the fog range it mixes in 0.25 of the fog colour. The two ends of
// uFogRange must differ, as their difference is a divisor.
constexpr std::string_view kWaterFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec4 vColor;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float uTime;
out vec4 fragColor;
void main() {
    vec2 p = vWorld.xz;
    float swell = sin(p.x * 0.55 + uTime * 0.7) * sin(p.y * 0.45 - uTime * 0.5);
    float ripple = sin((p.x + p.y) * 1.9 + uTime * 1.6) * sin((p.x - p.y) * 1.3 - uTime * 1.1);
    float wave = swell * 0.6 + ripple * 0.4;
    float crest = smoothstep(0.55, 0.85, wave);
    float diffuse = max(dot(vec3(0.0, 1.0, 0.0), -uLightDir), 0.0);
    vec3 base = vColor.rgb * uColor.rgb * (uSkyAmbient + uLightColor * diffuse * 0.55);
    vec3 color = base * (0.93 + 0.07 * wave) + vec3(0.16, 0.2, 0.22) * crest;
    float haze = clamp((distance(vWorld, uCameraPos) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor, haze * haze), 1.0);
}
)";

// Serves both the unlit and the transparent shader. Alpha is passed through, so whether it blends
// depends on the GL state at the draw.
constexpr std::string_view kUnlitFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec4 vColor;
in vec3 vWorld;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = vColor * uColor;
}
)";

// Builds its triangle from gl_VertexID alone, so it reads no vertex attributes and needs a draw of
// vertices 0 to 2. They give corners (0, 0), (2, 0) and (0, 2), hence positions (-1, -1), (3, -1)
// and (-1, 3). The part inside the screen has vUV from 0 to 1.
constexpr std::string_view kFullScreenVertex = R"(#version 300 es
out vec2 vUV;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr std::string_view kCopyFragment = R"(#version 300 es
precision highp float;
in vec2 vUV;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, vUV);
}
)";

// One sample at the centre of each block of the _BlockCount grid.
constexpr std::string_view kPixelizeFragment = R"(#version 300 es
precision highp float;
in vec2 vUV;
uniform sampler2D _MainTex;
uniform vec4 _BlockCount;
uniform vec4 _BlockSize;
uniform vec4 _HalfBlockSize;
out vec4 fragColor;
void main() {
    vec2 block = floor(vUV * _BlockCount.xy);
    fragColor = texture(_MainTex, block * _BlockSize.xy + _HalfBlockSize.xy);
}
)";

// A _Saturation of 0 gives grey and 1 leaves the colour alone. The vignette factor is 1 at the
// centre; at a corner dot(d, d) is 0.5, so it falls to 1 - _Vignette.
constexpr std::string_view kScreenFinishFragment = R"(#version 300 es
precision highp float;
in vec2 vUV;
uniform sampler2D _MainTex;
uniform float _Vignette;
uniform float _Saturation;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, vUV);
    float luma = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    vec3 graded = mix(vec3(luma), c.rgb, _Saturation);
    vec2 d = vUV - 0.5;
    float vignette = 1.0 - _Vignette * dot(d, d) * 2.0;
    fragColor = vec4(graded * vignette, 1.0);
}
)";

// The array size is written out, so a new shader needs the 6 raised as well.
const std::array<std::pair<std::string_view, ShaderSource>, 6> kShaders{{
    {shaders::kLit, {kSceneVertex, kLitFragment, false}},
    {shaders::kWater, {kSceneVertex, kWaterFragment, false}},
    {shaders::kUnlit, {kSceneVertex, kUnlitFragment, false}},
    {shaders::kTransparent, {kSceneVertex, kUnlitFragment, false}},
    {shaders::kPixelize, {kFullScreenVertex, kPixelizeFragment, true}},
    {shaders::kScreenFinish, {kFullScreenVertex, kScreenFinishFragment, true}},
}};

// Kept out of the table, so a lookup by name cannot return it.
const ShaderSource kCopy{kFullScreenVertex, kCopyFragment, true};

}  // namespace

// Compares names exactly, case included, and returns a pointer into the table that the caller must
// not free.
const ShaderSource* FindShaderSource(std::string_view name) {
    for (const auto& [shaderName, source] : kShaders) {
        if (shaderName == name) {
            return &source;
        }
    }
    return nullptr;
}

const ShaderSource& CopyShaderSource() {
    return kCopy;
}

}  // namespace engine::gl
