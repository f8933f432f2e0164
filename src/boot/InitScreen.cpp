#include "boot/InitScreen.h"

#include "data/FontManager.h"
#include "data/LocalizationFallbackText.h"
#include "data/LocalizationManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/AnimationPlayer.h"
#include "frame/Debug.h"

void InitScreen::Awake() {
    if (buttonRetry) {
        eng::Ref<InitScreen> self(this);
        buttonRetry->AddListener([self] {
            if (self && self->onRetry) {
                self->onRetry();
            }
        });
    }
    if (buttonQuit) {
        buttonQuit->AddListener([] { eng::Application::Quit(); });
    }
    if (goError) {
        goError->SetActive(false);
    }
}

void InitScreen::PlayAni() {
    if (aniInitScreen) {
        aniInitScreen->SetEnabled(true);
        AnimationPlayer::PlayMecanim(aniInitScreen.Get(), "init_screen");
    }
}

void InitScreen::ShowError(const std::string& strMessage_) {
    // The failing step logged (and reported) the error itself.
    Debug::Log("boot stopped: " + strMessage_);
    if (goLoading) {
        goLoading->SetActive(false);
    }
    // The string table may be what failed, so these texts are built in.
    using Fallback = LocalizationFallbackText;
    const eng::SystemLanguage language = LocalizationManager::Instance()->GetCurrentLanguage();
    const eng::FontPtr font = FontManager::Instance()->GetFontForLanguage(language);
    const auto write = [&font](const eng::Ref<eng::Text>& label, const std::string& text) {
        if (label) {
            if (font) {
                label->SetFont(font);
            }
            label->SetText(text);
        }
    };
    write(textError, Fallback::Get(Fallback::E_Text::TABLES_FAILED, language) + "\n" + strMessage_);
    write(textRetry, Fallback::Get(Fallback::E_Text::RETRY, language));
    write(textQuit, Fallback::Get(Fallback::E_Text::QUIT, language));
    if (goError) {
        goError->SetActive(true);
    }
}

bool InitScreen::IsShowingError() const {
    return goError && goError->activeSelf();
}
