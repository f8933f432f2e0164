/*
 * Connects the popups to the rest of the game in one Install call. It first stores a template per
 * resource key, then builds the cover and the toast under the binding list, and last hands the
 * back key, the quit question and the tile game's delegates their handlers. Those handlers look up
 * PopupManager or CoverManager when they run, not while Install runs, so they don't depend on the
 * singletons being registered yet.
 */
#include "popups/PopupsModule.h"

#include "data/Table_stringtableRow.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "frame/ContainerRouting.h"
#include "frame/ResourceManager.h"
#include "game/Game.h"
#include "popups/CoverManager.h"
#include "popups/CoverManagerView.h"
#include "popups/PopupCloudDataView.h"
#include "popups/PopupCommon.h"
#include "popups/PopupCommonView.h"
#include "popups/PopupGameClear.h"
#include "popups/PopupGameClearView.h"
#include "popups/PopupGameFailView.h"
#include "popups/PopupGamePauseView.h"
#include "popups/PopupLackView.h"
#include "popups/PopupLanguageView.h"
#include "popups/PopupManager.h"
#include "popups/PopupNextSectionView.h"
#include "popups/PopupReviewView.h"
#include "popups/PopupShopView.h"
#include "popups/PopupShowerGameClearView.h"
#include "popups/PopupShowerGamePauseView.h"
#include "popups/ToastMessageView.h"

namespace {

/// The tile game opens its result popups through its delegates. It is found among the built screens:
/// its singleton registers only when the build ends.
void BindGame(eng::Transform* bindingList_) {
    Game* game = bindingList_->gameObject()->GetComponentInChildren<Game>(true);
    // Without a tile game under the binding list there is nothing to bind, and the rest of the
    // module still works.
    if (!game) {
        return;
    }
    game->delegateClear = [](const std::array<eng::Ref<eng::Image>, 16>& arrImageThumb_, int nPixelCount_,
                             float nRemainSeconds_) {
        // Show can come back empty, so the result is handed over only when the popup was really
        // opened.
        if (auto* popup = PopupManager::Instance()->Show<PopupGameClear>(E_Resource::PopupGameClear)) {
            popup->SetData(arrImageThumb_, nPixelCount_, nRemainSeconds_);
        }
    };
    game->delegateFail = [] { (void)PopupManager::Instance()->Show(E_Resource::PopupGameFail); };
    game->delegatePause = [] { (void)PopupManager::Instance()->Show(E_Resource::PopupGamePause); };
}

} // namespace

void PopupsModule::Install(ModuleContext& context_) {
    // This entry must be set before the Get call further down, which instantiates the cover from
    // the same key.
    context_.resources.Set(E_Resource::CanvasCoverManager, CoverManagerView::Template());
    context_.resources.Set(E_Resource::PopupCloudData, PopupCloudDataView::Template());
    context_.resources.Set(E_Resource::PopupCommon, PopupCommonView::Template());
    context_.resources.Set(E_Resource::PopupGameClear, PopupGameClearView::Template());
    context_.resources.Set(E_Resource::PopupGameFail, PopupGameFailView::Template());
    context_.resources.Set(E_Resource::PopupGamePause, PopupGamePauseView::Template());
    context_.resources.Set(E_Resource::PopupLack, PopupLackView::Template());
    context_.resources.Set(E_Resource::PopupLanguage, PopupLanguageView::Template());
    context_.resources.Set(E_Resource::PopupNextSection, PopupNextSectionView::Template());
    context_.resources.Set(E_Resource::PopupReview, PopupReviewView::Template());
    context_.resources.Set(E_Resource::PopupShop, PopupShopView::Template());
    // The key reads PopupShowGameClear, unlike the class name PopupShowerGameClear; code that
    // opens this popup has to use the key's spelling.
    context_.resources.Set(E_Resource::PopupShowGameClear, PopupShowerGameClearView::Template());
    context_.resources.Set(E_Resource::PopupShowerGamePause, PopupShowerGamePauseView::Template());

    // The cover and the toast live as long as the scene's screens.
    (void)context_.resources.Get(E_Resource::CanvasCoverManager).Instantiate(context_.bindingList);
    (void)ToastMessageView::Build(context_.bindingList);

    // HasInstance is asked first, so a back key pressed while no cover exists is simply not
    // blocked.
    context_.routing.AddBackKeyBlocker(
        [] { return CoverManager::HasInstance() && CoverManager::Instance()->IsShowInHierarchy(); });
    // Without a manager this answers false, meaning that no popup took the key.
    context_.routing.SetPopupBackKey(
        [] { return PopupManager::HasInstance() && PopupManager::Instance()->HandleBackKey(); });
    context_.routing.SetQuitQuestion(&PopupsModule::AskToQuit);
    BindGame(context_.bindingList);
}

void PopupsModule::AskToQuit(std::function<void()> onQuit_) {
    auto* popup = PopupManager::Instance()->Show<PopupCommon>(E_Resource::PopupCommon);
    // If the popup can't be shown, the question is dropped and onQuit_ does not run.
    if (!popup) {
        return;
    }
    // The quit action is moved into the popup, which owns it from here on; the other two callbacks
    // are left null.
    popup
        ->Set(PopupCommon::E_Size::SMALL, PopupCommon::E_Button::CANCEL_OK, nullptr, std::move(onQuit_),
              nullptr)
        ->SetTextID(Table_stringtableRow::QUIT_QUESTION);
}
