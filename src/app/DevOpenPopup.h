#pragma once

#include "engine/core/Behaviour.h"
#include "frame/E_Resource.h"

#include <optional>
#include <string_view>

namespace app {

/// The development entry `--open popup:NAME`: once the boot has loaded the tables, shows the popup of
/// that E_Resource name over whatever the boot reached, with sample content, then goes away.
class DevOpenPopup : public eng::Behaviour {
public:
    E_Resource eResource = E_Resource::Count;

    /// The popup resource of a name ("PopupLanguage"); none for an unknown name or a resource that is
    /// not a popup.
    [[nodiscard]] static std::optional<E_Resource> ResourceOf(std::string_view strName_);
    /// Makes the entry on an object kept across scene loads.
    static void Start(E_Resource eResource_);

protected:
    void Update() override;
};

} // namespace app
