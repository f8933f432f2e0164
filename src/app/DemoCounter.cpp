/*
 * Raises a count per click and shows it through two references that may be unset; the log line is
 * written either way.
 */
#include "app/DemoCounter.h"

#include "engine/core/Log.h"

#include <array>
#include <string>

namespace app {

void DemoCounter::OnClick() {
    static constexpr std::array<eng::Color, 4> kColors{
        eng::Color::FromHex(0xE0566B), eng::Color::FromHex(0x3DAA77), eng::Color::FromHex(0xE3A13B),
        eng::Color::FromHex(0x4C7BD9)};
    ++_clicks;
    const std::string text = "Clicked " + std::to_string(_clicks);
    if (label) {
        label->SetText(text);
    }
    if (image) {
        // The count has already gone up, so the first click takes colour 1 and the fourth wraps
        // round to colour 0.
        image->SetColor(kColors[static_cast<std::size_t>(_clicks) % kColors.size()]);
    }
    eng::Log::Info("demo", "button label: " + text);
}

} // namespace app
