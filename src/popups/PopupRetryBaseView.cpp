/*
 * Adds the shared Home and Retry buttons to a popup's frame and stores them on the popup, whose
 * NexoAwake binds the clicks.
 */
#include "popups/PopupRetryBaseView.h"

#include "data/Table_stringtableRow.h"
#include "engine/ui/Button.h"
#include "popups/PopupKit.h"
#include "popups/PopupRetryBase.h"
#include "ui/art/Theme.h"

void PopupRetryBaseView::BuildHomeAndRetry(PopupRetryBase& popup_, eng::Transform* frame_, float nY_,
                                           float nWidth_) {
    using Row = Table_stringtableRow;
    const eng::Vector2 size{nWidth_, art::Theme::BUTTON_HEIGHT};
    // Half a button plus 12, so the gap is 24 at any width: 260 wide gives centres at -142 and
    // 142.
    const float column = nWidth_ * 0.5f + 12;
    popup_.buttonHome =
        PopupKit::Button("ButtonHome", frame_, art::E_Button::Secondary, Row::HOME, {-column, nY_}, size)
            .button;
    popup_.buttonRetry =
        PopupKit::Button("ButtonRetry", frame_, art::E_Button::Warning, Row::RETRY, {column, nY_}, size)
            .button;
}
