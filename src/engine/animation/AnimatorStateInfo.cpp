#include "engine/animation/AnimatorStateInfo.h"

namespace eng {

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
    if (name.empty()) {
        return false;
    }
    if (stateName == name) {
        return true;
    }
    // "Base Layer.open": the layer's name, a dot, then the state's name.
    return stateName.size() == layerName.size() + 1 + name.size() && stateName.starts_with(layerName) &&
           stateName[layerName.size()] == '.' && stateName.ends_with(name);
}

} // namespace eng
