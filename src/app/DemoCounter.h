#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app {

/// Counts the clicks of the demo's button: shows "Clicked N" on its label, gives its image the next
/// colour, and logs the new label (the window test reads it back from the log).
class DemoCounter : public eng::Behaviour {
public:
    eng::Ref<eng::Text> label;
    eng::Ref<eng::Image> image;

    void OnClick();
    [[nodiscard]] int clicks() const { return _clicks; }

private:
    int _clicks = 0;
};

} // namespace app
