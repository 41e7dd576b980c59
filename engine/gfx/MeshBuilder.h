#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/gfx/Mesh.h"

namespace engine {

// Front faces wind CLOCKWISE as seen from outside. In this left-handed world that is the order in
// which cross(b - a, c - a) points out of the solid (left-hand rule), and since the view and
// glm::perspectiveLH_NO projection do not mirror, a front face is clockwise on screen too: the GL
// device can cull back faces with glFrontFace(GL_CW) and glCullFace(GL_BACK).
//
// Every shape below is flat shaded (each face, a triangle or a flat quad, has its own vertices,
// all carrying the unit face normal), vertex coloured, comes back with its bounds computed and a
// name set, and keeps its triangle count low. Closed shapes are watertight.

// Collects flat-shaded triangles into a mesh.
class MeshBuilder {
public:
    explicit MeshBuilder(std::string name);

    // a, b, c clockwise as seen from the front; the normal is normalize(cross(b - a, c - a)).
    // A triangle without area is dropped, so it never brings a NaN normal.
    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                     const glm::vec4& color);
    // A planar quad a, b, c, d clockwise as seen from the front, as (a, b, c) and (a, c, d) on
    // four shared vertices.
    void AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                 const glm::vec4& color);

    Mesh Build();

private:
    Mesh mesh_;
};

// Multiplies the red, green and blue of a colour (clamped to 0..1) and keeps its alpha: below 1
// darker, above 1 lighter.
glm::vec4 ShadeColor(glm::vec4 c, float factor);

// Centred at the origin, 12 triangles; the top (+y) face may have its own colour.
Mesh MakeBox(glm::vec3 size, glm::vec4 color);
Mesh MakeBox(glm::vec3 size, glm::vec4 topColor, glm::vec4 sideColor);

// A box centred at the origin with its 12 edges cut at 45 degrees, `bevel` deep along each face,
// and a triangle on each of its 8 corners: 44 triangles. The bevel is clamped to 0.45 of the
// smallest side; no bevel gives a plain box. Only the top face is in `top`.
Mesh MakeBevelledBox(glm::vec3 size, float bevel, glm::vec4 top, glm::vec4 side);

// A coarse stand-in of a mesh for far views: its vertices snapped to a grid of `cells` steps
// along its longest side and merged with the others there that face the same way (positions,
// normals and colours averaged), the triangles that collapse dropped. The shape and colours hold
// at a size of about `cells` pixels.
Mesh SimplifyByClustering(const Mesh& mesh, int cells);

// The triangles of a mesh that face within 60 degrees of `direction` (by their winding), with
// the vertices they use: a flat thing seen from above is its top.
Mesh FacesToward(const Mesh& mesh, glm::vec3 direction);

// The shapes about the y axis have their base at y = 0 and a vertex at +z (heading 0), so with a
// segment count divisible by four they reach the radius along x and z. At least 3 segments.
// Cylinder: 4 * segments - 4 triangles. Cone: apex at y = height, 2 * segments - 2 triangles.
Mesh MakeCylinder(float radius, float height, int segments, glm::vec4 color);
Mesh MakeCone(float radius, float height, int segments, glm::vec4 color);

// A faceted sphere centred at the origin, poles on the y axis: `rings` bands of latitude (at
// least 2) and `segments` of longitude (at least 3), 2 * segments * (rings - 1) triangles.
Mesh MakeSphere(float radius, int rings, int segments, glm::vec4 color);

// A grid in the xz-plane at y = 0, centred at the origin and facing +y, width along x and depth
// along z.
Mesh MakePlane(float width, float depth, glm::vec4 color, int subdivisionsX = 1,
               int subdivisionsZ = 1);

// A flat arrow pointing along +z, `width` across its head, centred on the origin in all three
// axes (so it turns about its middle): the tip at z = length / 2, the tail at z = -length / 2,
// y within +-thickness / 2. The head takes 40% of the length (at most its width) and the shaft
// is 45% as wide as the head. 24 triangles.
Mesh MakeArrow(float length, float width, float thickness, glm::vec4 color);

// Adds `part` to `into`: positions through `transform`, normals through its inverse-transpose
// (renormalised), colours multiplied by `tint`. A mirroring transform has its triangles' order
// reversed, so front faces stay clockwise. The bounds of `into` grow to cover the part.
void AppendTransformed(Mesh& into, const Mesh& part, const glm::mat4& transform,
                       std::optional<glm::vec4> tint = {});

}  // namespace engine
