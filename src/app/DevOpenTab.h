#pragma once

#include "engine/core/Behaviour.h"
#include "frame/E_Place.h"

#include <optional>
#include <string_view>

namespace app {

/// The development entry `--open tab:NAME` (MAP, SHOP, SKIN, SETTING): once the boot has reached the
/// world map, switches the lobby to that tab, then goes away.
class DevOpenTab : public eng::Behaviour {
public:
    E_Place ePlace = E_Place::PIXEL_WORLDMAP;

    /// The place of a tab's name; none for an unknown name.
    [[nodiscard]] static std::optional<E_Place> PlaceOf(std::string_view strName_);
    /// Makes the entry on an object kept across scene loads.
    static void Start(E_Place ePlace_);

protected:
    void Update() override;

private:
    bool _bStartScreenSeen = false;
};

} // namespace app
