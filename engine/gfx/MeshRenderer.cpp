/*
 * A mesh counts as seen if its last marked frame is the current or the previous one.
 */
#include "engine/gfx/MeshRenderer.h"

#include "engine/core/Runtime.h"

namespace engine {

bool MeshRenderer::SeenLately() const {
    return seenInFrame_ >= runtime().time().frameCount() - 1;
}

}  // namespace engine
