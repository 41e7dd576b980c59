#include "ui/Tip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace skerry {

void Tip::init(const std::string& tipStr, float showSec) {
    if (Text_Tip) {
        Text_Tip->SetText(tipStr);
    }
    runtime().Destroy(gameObject(), showSec);
}

}  // namespace skerry
