#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "ui/art/Icons.h"
#include "ui/art/UiSprites.h"

#include <string>

namespace eng {
class Button;
class SceneObject;
class Transform;
} // namespace eng
class AnimatorPopup;
class LocalizationText;

/// The parts every popup is built from, in the kit's look: a full-screen dimmed root that takes every
/// press beneath the popup, a framed panel that pops in and out, a title ribbon, a round close button,
/// localized labels that wrap and shrink to fit their box, and buttons with localized captions.
class PopupKit {
public:
    /// A kit button and its caption.
    struct LabelledButton {
        eng::Button* button = nullptr;
        LocalizationText* text = nullptr;
    };

    /// The popup's root: full screen, dimmed, with a canvas group and the animator that plays
    /// "popup_animator_show" and "popup_animator_hide" on the children named `strFrames_` (comma
    /// separated; each scales in and out) and the root's alpha. The caller adds the popup behaviour.
    static eng::SceneObject* Root(const std::string& strName_, eng::Transform* parent_,
                                  const std::string& strFrames_);
    /// Wires the root's animator into the popup.
    static void UseAnimator(AnimatorPopup& popup_, eng::SceneObject& root_);
    /// A framed panel with its drop shadow.
    static eng::SceneObject* Frame(const std::string& strName_, eng::Transform* parent_,
                                   eng::Vector2 position_, eng::Vector2 size_);
    /// The title ribbon across the top edge of a frame, its text a string-table id.
    static LocalizationText* Title(eng::Transform* frame_, eng::Vector2 frameSize_, int nStringTableID_);
    /// The round close button at a frame's top-right corner.
    static eng::Button* CloseButton(eng::Transform* frame_, eng::Vector2 frameSize_);
    /// A label of a string-table text (0: set by code), wrapped inside its box and shrunk until it fits.
    static LocalizationText* Label(const std::string& strName_, eng::Transform* parent_, int nStringTableID_,
                                   int nFontSize_, eng::Color color_, eng::Vector2 position_,
                                   eng::Vector2 size_);
    /// A kit button with a localized caption (0: set by code) that shrinks to fit.
    static LabelledButton Button(const std::string& strName_, eng::Transform* parent_, art::E_Button kind_,
                                 int nCaptionID_, eng::Vector2 position_, eng::Vector2 size_);
    /// A kit button with an icon at its left end and its caption (0: set by code) in the room beside it.
    static LabelledButton IconButton(const std::string& strName_, eng::Transform* parent_,
                                     art::E_Button kind_, art::E_Icon icon_, int nCaptionID_,
                                     eng::Vector2 position_, eng::Vector2 size_);
    /// An icon picture.
    static eng::SceneObject* Icon(const std::string& strName_, eng::Transform* parent_, art::E_Icon icon_,
                                  eng::Vector2 position_, float nSize_);
};
