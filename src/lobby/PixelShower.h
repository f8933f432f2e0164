#pragma once

#include "lobby/LevelThumbBase.h"

#include <functional>

namespace eng {
class Button;
class CanvasGroup;
} // namespace eng
class LevelThumb;

/// The world map's bonus-stage entry: marked and bright when the bonus stage is due, dimmed otherwise.
class PixelShower : public LevelThumbBase {
public:
    static constexpr float DIMMED_ALPHA = 0.25f;

    eng::Ref<eng::Button> buttonStart;
    eng::Ref<eng::CanvasGroup> canvasGroup;
    std::function<void()> delegateClickStart;
    /// The page's tenth thumbnail (the bonus stage follows it).
    eng::Ref<LevelThumb> levelThumbLast;

    void NexoAwake() override;
    /// Marks or dims the entry; true when it is not due (the next arrow may page on).
    bool SetData();
    /// Due: every level of the shown, reached section is completed and its bonus stage not played.
    [[nodiscard]] virtual bool IsCurrent() const;

protected:
    virtual void OnClickStart();
};
