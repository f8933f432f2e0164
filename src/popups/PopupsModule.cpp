#include "popups/PopupsModule.h"

#include "data/Table_stringtableRow.h"
#include "frame/ContainerRouting.h"
#include "frame/ResourceManager.h"
#include "popups/CoverManager.h"
#include "popups/CoverManagerView.h"
#include "popups/PopupCommon.h"
#include "popups/PopupCommonView.h"
#include "popups/PopupLanguageView.h"
#include "popups/PopupManager.h"
#include "popups/PopupReviewView.h"
#include "popups/ToastMessageView.h"

void PopupsModule::Install(ModuleContext& context_) {
    context_.resources.Set(E_Resource::CanvasCoverManager, CoverManagerView::Template());
    context_.resources.Set(E_Resource::PopupCommon, PopupCommonView::Template());
    context_.resources.Set(E_Resource::PopupLanguage, PopupLanguageView::Template());
    context_.resources.Set(E_Resource::PopupReview, PopupReviewView::Template());

    // The cover and the toast live as long as the scene's screens.
    (void)context_.resources.Get(E_Resource::CanvasCoverManager).Instantiate(context_.bindingList);
    (void)ToastMessageView::Build(context_.bindingList);

    context_.routing.AddBackKeyBlocker(
        [] { return CoverManager::HasInstance() && CoverManager::Instance()->IsShowInHierarchy(); });
    context_.routing.SetPopupBackKey(
        [] { return PopupManager::HasInstance() && PopupManager::Instance()->HandleBackKey(); });
    context_.routing.SetQuitQuestion(&PopupsModule::AskToQuit);
}

void PopupsModule::AskToQuit(std::function<void()> onQuit_) {
    auto* popup = PopupManager::Instance()->Show<PopupCommon>(E_Resource::PopupCommon);
    if (!popup) {
        return;
    }
    popup
        ->Set(PopupCommon::E_Size::SMALL, PopupCommon::E_Button::CANCEL_OK, nullptr, std::move(onQuit_),
              nullptr)
        ->SetTextID(Table_stringtableRow::QUIT_QUESTION);
}
