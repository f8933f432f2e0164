/*
 * Both ways to pay end in WorldMap::ExecuteNextSection, and both stop early on the last level,
 * leaving the popup open. Coins are taken at once, while the ad path waits for its reward callback
 * and does not close the popup before then. Map() needs a lobby with a world map, because its
 * callers use the result without a null check.
 */
#include "popups/PopupNextSection.h"

#include "data/UserInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/BindRef.h"
#include "frame/GameConfig.h"
#include "frame/Utility.h"
#include "lobby/Lobby.h"
#include "lobby/TopGoodsUI.h"
#include "lobby/WorldMap.h"
#include "popups/PopupLack.h"
#include "services/ADMobManager.h"

namespace {

WorldMap* Map() {
    return Lobby::Instance()->worldMap.Get();
}

} // namespace

void PopupNextSection::NexoAwake() {
    buttonCoin->AddListener(BindRef(this, &PopupNextSection::OnClickCoin));
    buttonAD->AddListener(BindRef(this, &PopupNextSection::OnClickAD));
    buttonX->AddListener(BindRef(this, &PopupNextSection::Hide));
    textCoin->SetText(Utility::GetAnimateNumber(GameConfig::NEXT_SECTION_COIN, true));
}

void PopupNextSection::OnClickCoin() {
    if (Map()->IsLastLevel()) {
        return;
    }
    Hide();
    // A balance equal to the price is enough; one coin less leads to the lack popup.
    if (UserInfo::Instance()->coin() < GameConfig::NEXT_SECTION_COIN) {
        PopupLack::Open(PopupLack::E_Type::COIN);
        return;
    }
    TopGoodsUI::Instance()->ConsumeCoin(GameConfig::NEXT_SECTION_COIN);
    Map()->ExecuteNextSection();
}

void PopupNextSection::OnClickAD() {
    if (Map()->IsLastLevel()) {
        return;
    }
    ADMobManager::Instance()->ShowRewardADAt(ADMobManager::E_RewardPlace::NEXT_SECTION,
                                             BindRef(this, &PopupNextSection::OnRewarded));
}

void PopupNextSection::OnRewarded() {
    Map()->ExecuteNextSection();
    Hide();
}
