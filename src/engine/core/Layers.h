#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

/// The 32 object layers by number and name. Cameras draw the layers of their mask; layers 0, 1, 2, 4
/// and 5 carry the usual names ("Default", "TransparentFX", "Ignore Raycast", "Water", "UI").
class Layers {
public:
    static constexpr int kCount = 32;

    /// Layer number for a name, or -1 when no layer has that name.
    [[nodiscard]] static int NameToLayer(std::string_view name);
    /// Name of a layer, empty for an unnamed or out-of-range layer.
    [[nodiscard]] static std::string LayerToName(int layer);
    /// Names a layer (the project's own layers, set once at start).
    static void SetName(int layer, std::string name);
    /// Mask with the bits of the named layers; unknown names are skipped.
    [[nodiscard]] static unsigned GetMask(std::initializer_list<std::string_view> names);
};

} // namespace eng
