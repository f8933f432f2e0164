#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/routine/Routine.h"
#include "popups/AnimatorPopup.h"

#include <functional>
#include <string>

namespace eng {
class Button;
class SceneObject;
} // namespace eng
class LocalizationText;

/// The game's one message box: a text, one or two buttons and a close button, in a small or a large
/// frame. Callers show it through the popup manager and configure it in the same frame, since showing
/// drops the previous message's callbacks. Every button closes it at once and then runs its own
/// callback once; the close button, the back key and the timer run the close callback.
class PopupCommon : public AnimatorPopup {
public:
    using Action = std::function<void()>;

    enum class E_Button { NONE = 0, OK = 1, RETRY = 2, CANCEL_OK = 3, CANCEL_RETRY = 4 };
    enum class E_Size { SMALL = 0, LARGE = 1 };

    /// Where the message goes in a frame: its box with a button row below it, and without one.
    struct Layout {
        eng::Vector2 frame;
        eng::Vector2 messageCentre;
        eng::Vector2 messageSize;
        eng::Vector2 messageSizeAlone;
        float buttonRow;
    };
    static constexpr Layout SMALL_LAYOUT{{600, 440}, {0, 55}, {520, 250}, {520, 340}, -132};
    static constexpr Layout LARGE_LAYOUT{{640, 780}, {0, 50}, {560, 580}, {560, 660}, -302};
    [[nodiscard]] static const Layout& LayoutOf(E_Size eSize_) {
        return eSize_ == E_Size::LARGE ? LARGE_LAYOUT : SMALL_LAYOUT;
    }

    // Set in the template.
    eng::Ref<eng::SceneObject> smallObject;
    eng::Ref<eng::SceneObject> largeObject;
    eng::Ref<LocalizationText> descText;
    eng::Ref<eng::Button> buttonSmallX;
    eng::Ref<eng::Button> buttonLargeX;
    eng::Ref<eng::Button> buttonSmallOne;
    eng::Ref<LocalizationText> textSmallOne;
    eng::Ref<eng::Button> buttonSmallCancel;
    eng::Ref<LocalizationText> textSmallCancel;
    eng::Ref<eng::Button> buttonSmallApply;
    eng::Ref<LocalizationText> textSmallApply;
    eng::Ref<eng::Button> buttonLargeOne;
    eng::Ref<LocalizationText> textLargeOne;
    eng::Ref<eng::Button> buttonLargeCancel;
    eng::Ref<LocalizationText> textLargeCancel;
    eng::Ref<eng::Button> buttonLargeApply;
    eng::Ref<LocalizationText> textLargeApply;

    /// OK in the small frame, no callbacks.
    PopupCommon* Set(const std::string& strDesc_);
    void SetType(const std::string& strText_);
    /// OK in the small frame; the one callback answers OK and closing alike.
    void SetType(const std::string& strText_, Action onOneButton_);
    void SetType(const std::string& strText_, Action onOkButton_, Action onCloseButton_);
    /// Cancel and OK in the small frame.
    void SetType(const std::string& strText_, Action onLeftButton_, Action onRightButton_,
                 Action onCloseButton_);
    /// A layout with one button (the text follows with SetText or SetTextID).
    PopupCommon* Set(E_Size eSize_, E_Button eButtonType_, Action delegateOnOneButton_,
                     Action delegateOnClose_);
    /// A layout with two buttons.
    PopupCommon* Set(E_Size eSize_, E_Button eButtonType_, Action delegateOnLeftButton_,
                     Action delegateOnRightButton_, Action delegateOnClose_);
    /// No buttons; closes itself after `fCloseTime_` seconds, running the close callback.
    PopupCommon* Set(E_Size eSize_, float fCloseTime_, Action delegateOnClose_);
    /// Sets only the message, a text made by code.
    PopupCommon* SetText(const std::string& str_);
    /// Sets only the message, a string-table text (it follows a language change).
    PopupCommon* SetTextID(int nStringTableID_);

    void Show() override;
    /// The close button, the back key and the timer: closes at once, then the close callback.
    void Hide() override;

    [[nodiscard]] E_Button buttonLayout() const { return _eButtonCurrent; }
    [[nodiscard]] E_Size frameSize() const { return _eSize; }
    [[nodiscard]] eng::Button* buttonX() const;
    [[nodiscard]] eng::Button* buttonOne() const;
    [[nodiscard]] eng::Button* buttonCancel() const;
    [[nodiscard]] eng::Button* buttonApply() const;
    [[nodiscard]] LocalizationText* textOne() const;
    [[nodiscard]] LocalizationText* textCancel() const;
    [[nodiscard]] LocalizationText* textApply() const;

    void NexoAwake() override;

private:
    void SetLayout(E_Size eSize_, E_Button eButton_);
    void SetPopup();
    void SetPopupTwoButtonText(E_Button eButton_);
    void ClearCallbacks();
    void OnOneButton();
    void OnLeftButton();
    void OnRightButton();
    /// Closes at once, then runs the callback taken out of `slot_`.
    void CloseAndRun(Action& slot_);
    eng::Routine CoCloseAfter(float fSeconds_);
    [[nodiscard]] bool IsLarge() const { return _eSize == E_Size::LARGE; }

    E_Button _eButtonCurrent = E_Button::OK;
    E_Size _eSize = E_Size::SMALL;
    Action _onClose;
    Action _onOneButton;
    Action _onLeftButton;
    Action _onRightButton;
    eng::RoutineHandle _closeRoutine;
};
