/*
 * Turns access through a dead or empty Ref into an exception naming its static type.
 */
#include "engine/core/Ref.h"

#include "engine/core/TypeName.h"

namespace engine {

void ThrowMissingReference(const std::type_info& type) {
    throw MissingReferenceError("the " + TypeName(type) +
                                " this reference points at has been destroyed or was never set");
}

}  // namespace engine
