/*
 * Shows the button skins as a grid of cells, with a preview of the chosen one. Cell index and skin
 * index are the same number throughout: Initialize creates the cells, Refresh hands each its
 * index, and a cell reports that index back through its delegate to OnSelectSkin. Enabling the
 * screen takes the same path with the skin in use, so the preview is filled in one place only.
 */
#include "lobby/SkinLobby.h"

#include "data/Table_skinRow.h"
#include "data/UserInfo.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "frame/AnimationPlayer.h"
#include "frame/BindRef.h"
#include "game/TutorialManager.h"
#include "lobby/PixelLobby.h"
#include "lobby/SkinLobbyThumb.h"
#include "ui/ButtonSkinInfo.h"
#include "ui/CommonResource.h"
#include "ui/LocalizationText.h"
#include "ui/art/UiSprites.h"

// The quotient is the row and the remainder the column, so an index equal to CELLS_PER_ROW starts
// the second row, one ROW_SPACE lower.
eng::Vector2 SkinLobby::CellPosition(int nIndex_) {
    const int row = nIndex_ / CELLS_PER_ROW;
    return {CELL_X[static_cast<std::size_t>(nIndex_ % CELLS_PER_ROW)],
            FIRST_ROW_Y - ROW_SPACE * static_cast<float>(row)};
}

void SkinLobby::Initialize() {
    const int count = static_cast<int>(CommonResource::Instance()->arrButtonSkin.size());
    // Rows are whole: a skin past the last full row has no cell.
    const int cells = count / CELLS_PER_ROW * CELLS_PER_ROW;
    // Starts at the number of cells already made, so a repeated call adds only what is missing and
    // then refreshes all of them.
    for (int i = static_cast<int>(_listSkinLobbyThumb.size()); i < cells; ++i) {
        auto* cell = prefabSkinLoobyThumb.Instantiate<SkinLobbyThumb>(transThumbParent.Get());
        const eng::Vector2 position = CellPosition(i);
        cell->cachedTransform()->SetLocalPosition({position.x, position.y, 0.0f});
        cell->delegateSelectSkin =
            BindRef(this, [](SkinLobby& self_, int nIndex_) { self_.OnSelectSkin(nIndex_); });
        cell->BindButtons();
        _listSkinLobbyThumb.emplace_back(cell);
    }
    Refresh();
}

void SkinLobby::Refresh() {
    for (std::size_t i = 0; i < _listSkinLobbyThumb.size(); ++i) {
        if (SkinLobbyThumb* cell = _listSkinLobbyThumb[i].Get()) {
            cell->SetData(static_cast<int>(i));
        }
    }
}

// An index outside the grid gives null, so callers have to check the result.
SkinLobbyThumb* SkinLobby::thumb(int nIndex_) const {
    if (nIndex_ < 0 || static_cast<std::size_t>(nIndex_) >= _listSkinLobbyThumb.size()) {
        return nullptr;
    }
    return _listSkinLobbyThumb[static_cast<std::size_t>(nIndex_)].Get();
}

void SkinLobby::OnEnable() {
    // The screen opens on the preview of the skin in use, so the player sees what the buttons wear.
    OnSelectSkin(UserInfo::Instance()->buttonSkin().currentSkin);
    TutorialManager::Ask(TutorialManager::E_Type::SKIN);
}

void SkinLobby::OnSelectSkin(int nIndex_) {
    const ButtonSkinInfo* skin = CommonResource::Instance()->GetButtonSkin(nIndex_);
    // Skin 0 and an index without a skin have no preview, so the panel is hidden and its old
    // contents are left as they are.
    if (nIndex_ == 0 || !skin) {
        goPreview->SetActive(false);
        return;
    }
    for (std::size_t i = 0; i < arrImagePreview.size(); ++i) {
        const eng::SpritePtr icon = skin->skinArt.ColumnIcon(static_cast<int>(i));
        arrImagePreview[i]->SetSprite(icon);
        // The image is fitted only when there is an icon, since the size is read from it.
        if (icon) {
            PixelLobby::SetImageWithRatio(icon->Size(), arrImagePreview[i].Get());
        }
        arrImagePreviewFace[i]->SetSprite(art::UiSprites::ColumnButton(skin->skinArt.columnColors[i]));
    }
    const Table_skinRow* row = skin->row();
    // A skin without a table row gets id 0 as its name.
    textPreviewName->SetStringTableID(row ? row->name_id : 0);
    // The panel is switched on before its clip is played, as it may still be hidden from an
    // earlier choice.
    goPreview->SetActive(true);
    AnimationPlayer::PlayMecanim(aniPreview.Get(), "skin_preview");
}
