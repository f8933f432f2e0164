#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace app {

/// Fills an image from empty to full again and again, in a frame routine.
class DemoFillSweep : public eng::Behaviour {
public:
    eng::Ref<eng::Image> image;
    /// Seconds from empty to full.
    float period = 2.5f;

protected:
    void Start() override;

private:
    eng::Routine Fill();
};

} // namespace app
