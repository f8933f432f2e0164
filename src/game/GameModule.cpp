/*
 * Puts the picture model, the effects, the tile game and its curtain into the scene and connects
 * them to the back key, the loss of focus and the tutorial. Install builds in a fixed order and
 * then registers handlers that look their objects up when called. OpenGame is a second way into
 * the tile game, straight to a group without the loading curtain, and it needs the objects Install
 * made.
 */
#include "game/GameModule.h"

#include "data/UserInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "frame/ContainerRouting.h"
#include "frame/Debug.h"
#include "frame/ModuleContext.h"
#include "frame/Utility.h"
#include "game/EffectManager.h"
#include "game/EffectView.h"
#include "game/Game.h"
#include "game/GameKeyInput.h"
#include "game/GameLoadingView.h"
#include "game/GameState.h"
#include "game/GameView.h"
#include "game/PixelGroup.h"
#include "game/PixelGroupView.h"
#include "game/PixelLobbyLink.h"
#include "game/PixelManager.h"
#include "game/PixelView.h"
#include "game/TutorialManager.h"
#include "game/TutorialManagerView.h"
#include "ui/UiFactory.h"

namespace {

// Sets up the model without a level: it gets two templates and the Picture node here, and a level
// when OpenGame calls OpenSaveData or CreateBrandNew.
void BuildPictureModel(eng::Transform* parent_) {
    eng::Canvas* canvas = UiFactory::Canvas("PictureCanvas", GameModule::PICTURE_SORTING_ORDER, parent_);
    eng::SceneObject* root = UiFactory::Node("PixelManager", canvas->transform(), {0, 0}, {0, 0});
    auto* model = root->AddComponent<PixelManager>();
    model->prefabPixel = PixelView::Template();
    model->prefabPixelGroup = PixelGroupView::Template();
    model->transPicture = UiFactory::Node("Picture", root->transform(), {0, 0}, {0, 0})->transform();
}

// The canvas order of 150 is above the loading curtain's 120, so effects are drawn over the
// curtain too.
void BuildEffects(eng::Transform* parent_) {
    eng::Canvas* canvas = UiFactory::Canvas("EffectCanvas", GameModule::EFFECT_SORTING_ORDER, parent_);
    eng::SceneObject* root = UiFactory::Node("EffectManager", canvas->transform(), {0, 0}, {0, 0});
    auto* effects = root->AddComponent<EffectManager>();
    effects->prefabCollectLine = EffectView::CollectLine();
    effects->prefabTakeGoods = EffectView::TakeGoods();
    effects->prefabPixelPiece = EffectView::PixelPiece();
    effects->prefabTakeShower = EffectView::TakeShower();
    effects->prefabButtonSkin = EffectView::ButtonSkin();
}

/// The first group, once its pixels have reached its thumbnail.
PixelGroup* ReadyFirstGroup() {
    if (!PixelManager::HasInstance()) {
        return nullptr;
    }
    PixelGroup* group = PixelManager::Instance()->FindPixelGroup(0);
    // A group still spreading counts as not ready, so the tutorial target has no transform and its
    // action does nothing until the pixels arrive.
    return group && !group->IsSpreading() ? group : nullptr;
}

/// The overlay, the back key held while a tutorial plays, and the game's own targets.
void BuildTutorial(ModuleContext& context_, Game& game_) {
    using E_Type = TutorialManager::E_Type;
    TutorialManager* tutorial = TutorialManagerView::Build(context_.bindingList);
    context_.routing.AddBackKeyBlocker(
        [] { return TutorialManager::HasInstance() && TutorialManager::Instance()->isPlaying(); });
    // Both callbacks find the group afresh, so the tutorial holds no pointer to a group that a
    // change of level could replace.
    tutorial->SetTarget(E_Type::PIXEL_GROUP, {[]() -> eng::Transform* {
                                                  PixelGroup* group = ReadyFirstGroup();
                                                  return group ? group->buttonThumbnail->transform()
                                                               : nullptr;
                                              },
                                              [] {
                                                  if (PixelGroup* group = ReadyFirstGroup()) {
                                                      group->OnClickStart();
                                                  }
                                              }});
    // The capture is a Ref, tested on use, so the target gives null once the game is gone. The
    // action is left empty.
    tutorial->SetTarget(E_Type::INGAME, {[game = eng::Ref<Game>(&game_)]() -> eng::Transform* {
                                             Game* shown = game.Get();
                                             return shown ? shown->gameState->transform() : nullptr;
                                         },
                                         {}});
}

} // namespace

void GameModule::Install(ModuleContext& context_) {
    PixelLobbyLink::Instance()->Clear();
    BuildPictureModel(context_.bindingList);
    // The effects first: the game finds their manager when it wakes.
    BuildEffects(context_.bindingList);
    Game* game = GameView::Build(context_.bindingList);
    game->gameObject()->AddComponent<GameKeyInput>();
    GameLoadingView::Build(context_.bindingList);
    BuildTutorial(context_, *game);
    // One handler serves both events. It is registered here for the place GAME alone, not for
    // GAME_LOADING, when the curtain is moving.
    const auto pause = [] { Game::Instance()->Pause(); };
    context_.routing.SetPlaceBackKey(E_Place::GAME, pause);
    context_.routing.SetFocusLoss(E_Place::GAME, pause);
}

// Takes the same steps as GameLoading, in the same order: Show, then SetRemainCount, then
// SetReady. Saved progress is tried first, and a new picture is made only if that returns false.
bool GameModule::OpenGame(int nLevel_, int nGroup_) {
    UserInfo::Instance()->selectLevel = nLevel_;
    PixelManager* model = PixelManager::Instance();
    if (!model->OpenSaveData(nLevel_)) {
        model->CreateBrandNew(nLevel_);
    }
    PixelGroup* group = model->FindPixelGroup(nGroup_);
    // On this path the selected level and the opened picture stay changed; only the game is not
    // shown.
    if (!group) {
        Debug::LogError(Utility::UseStringBuilder("level {0} has no open group {1}", nLevel_, nGroup_));
        return false;
    }
    Game* game = Game::Instance();
    game->Show(group->pixelList(), group->arrImagePixel, group->index());
    game->gameState->SetRemainCount();
    game->SetReady();
    return true;
}
