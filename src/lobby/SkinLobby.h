#pragma once

#include "engine/core/Ref.h"
#include "frame/DisplayBehaviour.h"
#include "frame/ObjectTemplate.h"

#include <array>
#include <vector>

namespace eng {
class Animator;
class Image;
class SceneObject;
class Transform;
} // namespace eng
class LocalizationText;
class SkinLobbyThumb;

/// The skin screen (the lobby's SKIN tab): rows of four cells, one per skin, and the preview of the chosen
/// skin's four column buttons. The cells are made once, at the boot, when the skin table and the player's
/// progress are loaded.
class SkinLobby : public DisplayBehaviour {
public:
    static constexpr int CELLS_PER_ROW = 4;
    static constexpr std::array<float, CELLS_PER_ROW> CELL_X{-270.0f, -90.0f, 90.0f, 270.0f};
    static constexpr float FIRST_ROW_Y = 380.0f;
    static constexpr float ROW_SPACE = 170.0f;

    ObjectTemplate prefabSkinLoobyThumb;
    std::array<eng::Ref<eng::Image>, 4> arrImagePreview;
    /// The column buttons' faces under the preview icons, in the skin's colours.
    std::array<eng::Ref<eng::Image>, 4> arrImagePreviewFace;
    eng::Ref<LocalizationText> textPreviewName;
    eng::Ref<eng::SceneObject> goPreview;
    eng::Ref<eng::Animator> aniPreview;
    eng::Ref<eng::Transform> transThumbParent;

    /// Makes a cell for every skin of a full row of four (the skins past the last full row get none) and
    /// shows each as the progress has it.
    void Initialize();
    /// Shows every cell again from the progress (after a cloud load).
    void Refresh();
    /// Shows the preview of a chosen skin; the plain skin 0 hides it.
    void OnSelectSkin(int nIndex_);

    /// The cell of skin `nIndex_`; null when it has none.
    [[nodiscard]] SkinLobbyThumb* thumb(int nIndex_) const;
    [[nodiscard]] std::size_t thumbCount() const { return _listSkinLobbyThumb.size(); }
    /// Where skin `nIndex_`'s cell sits on the screen.
    [[nodiscard]] static eng::Vector2 CellPosition(int nIndex_);

protected:
    void OnEnable() override;

private:
    std::vector<eng::Ref<SkinLobbyThumb>> _listSkinLobbyThumb;
};
