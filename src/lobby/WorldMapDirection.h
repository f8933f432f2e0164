#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <functional>

namespace eng {
class Button;
}

/// Paging between world-map sections: the two arrows and a horizontal swipe over the page.
class WorldMapDirection : public eng::Behaviour {
public:
    /// Design pixels (of a 720-wide screen) a swipe must travel, and the bottom band where none starts.
    static constexpr float SWIPE_THRESHOLD = 50.0f;
    static constexpr float BOTTOM_BAND = 280.0f;

    eng::Ref<eng::Button> buttonPrev;
    eng::Ref<eng::Button> buttonNext;
    std::function<void()> delegatePrev;
    std::function<void()> delegateNext;

    /// Binds the arrows (the world map calls it once it has set the delegates).
    void Bind();
    /// Arrow visibility for the shown section.
    void SetButtonShow();
    /// The next arrow answers taps or not.
    void SetShowNextButton(bool b_);
    /// The shown section is the last one.
    [[nodiscard]] static bool IsLast(int nSection_);

    [[nodiscard]] bool buttonEnabled() const { return _buttonEnabled; }
    void SetButtonEnabled(bool b_) { _buttonEnabled = b_; }

protected:
    void Update() override;

private:
    void OnClickPrev();
    void OnClickNext();
    [[nodiscard]] bool CanPagePrev() const;
    [[nodiscard]] bool CanPageNext() const;
    /// Screen pixels per design pixel across the window's width.
    [[nodiscard]] static float WidthScale();
    eng::Routine CoEnableEvents();

    bool _buttonEnabled = true;
    bool _bDrag = false;
    float _nInputX = 0.0f;
};
