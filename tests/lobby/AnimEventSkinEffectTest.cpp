/*
 * Checks that the skin preview raises the tap effects of the worn skin, and that it does so only
 * on the skin screen. The preview is played for a chosen place and stopped while the effects still
 * show, and their world positions are then compared with the preview buttons.
 */
#include "LobbyFixture.h"

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/EffectButtonSkin.h"
#include "game/EffectManager.h"
#include "lobby/SkinLobby.h"

#include <algorithm>

namespace {

/// A player who owns and wears skin 3, so its preview plays.
class SkinPreviewEffect : public lobby_test::LobbyFixture {
protected:
    static constexpr int SKIN = 3;

    // Sets skins 0 and 3 as owned and 3 as worn; the fixture calls this before it boots the lobby.
    void Prepare() override { UserInfo::Instance()->SetButtonSkin({{0, SKIN}, SKIN}); }
    static SkinLobby* Screen() {
        return Lobby::Instance()->ScreenOf(E_Place::SKIN)->GetComponent<SkinLobby>();
    }
    /// Where the button-skin effects show now.
    static std::vector<eng::Vector3> ShownEffects() {
        std::vector<eng::Vector3> list;
        for (EffectButtonSkin* effect :
             EffectManager::Instance()->gameObject()->GetComponentsInChildren<EffectButtonSkin>()) {
            // Effects that are hidden, or sit under a hidden parent, are left out, so only those
            // on show are counted.
            if (effect->gameObject()->activeInHierarchy()) {
                list.push_back(effect->transform()->position());
            }
        }
        return list;
    }
    /// The preview plays (0.54 s; the last button peaks at 0.42 s), looked at before the first effect ends.
    std::vector<eng::Vector3> PlayPreviewAt(E_Place ePlace_) {
        ContainerRouting::Instance()->ePlace = ePlace_;
        Screen()->gameObject()->SetActive(true);
        Screen()->OnSelectSkin(SKIN);
        test.StepSeconds(0.45);
        return ShownEffects();
    }
};

TEST_F(SkinPreviewEffect, ThePreviewPlaysTheSkinsTapEffectOnEachOfItsFourButtonsOnTheSkinScreen) {
    const std::vector<eng::Vector3> shown = PlayPreviewAt(E_Place::SKIN);
    ASSERT_EQ(shown.size(), 4u);
    for (const auto& image : Screen()->arrImagePreview) {
        const eng::Vector3 button = image->transform()->position();
        // The effects may come in any order, so each button looks for one within half a unit.
        // Together with the count of four, this leaves no effect to spare.
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                [&button](const eng::Vector3& at_) {
                                    return std::abs(at_.x - button.x) < 0.5f &&
                                           std::abs(at_.y - button.y) < 0.5f;
                                }))
            << "no effect on the preview button at x " << button.x;
    }
}

TEST_F(SkinPreviewEffect, ElsewhereThePreviewRaisesNoEffect) {
    // The same screen plays the same preview here; only the current place differs, so that alone
    // must hold the effects back.
    for (const E_Place ePlace : {E_Place::PIXEL_WORLDMAP, E_Place::GAME}) {
        EXPECT_TRUE(PlayPreviewAt(ePlace).empty()) << static_cast<int>(ePlace);
    }
}

} // namespace
