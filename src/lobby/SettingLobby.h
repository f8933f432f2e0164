#pragma once

#include "engine/core/Ref.h"
#include "frame/DisplayBehaviour.h"

#include <string>

namespace eng {
class Button;
class Image;
class SceneObject;
} // namespace eng
class LocalizationText;

/// The settings screen (the lobby's SETTING tab): the sound-effect switch, the full-screen switch, the
/// language, cloud data, the store page, the maker's other games and social page, the keys, the version
/// and the signed-in user id.
class SettingLobby : public DisplayBehaviour {
public:
    /// Settings keys of the outside addresses opened in the browser.
    static constexpr const char* MORE_GAMES_SETTING = "app.moreGamesUrl";
    static constexpr const char* SOCIAL_PAGE_SETTING = "app.socialPageUrl";

    eng::Ref<eng::Button> buttonSound;
    eng::Ref<eng::SceneObject> goSoundOn;
    eng::Ref<eng::SceneObject> goSoundOff;
    eng::Ref<eng::Image> imageSoundIcon;
    eng::Ref<eng::Button> buttonFullScreen;
    eng::Ref<eng::SceneObject> goFullScreenOn;
    eng::Ref<eng::SceneObject> goFullScreenOff;
    eng::Ref<eng::Button> buttonCloudData;
    eng::Ref<eng::Button> buttonReview;
    eng::Ref<eng::Button> buttonMoreGames;
    eng::Ref<eng::Button> buttonSocial;
    eng::Ref<eng::Button> buttonLanguage;
    eng::Ref<LocalizationText> textUID;
    eng::Ref<LocalizationText> textVersion;

    void NexoAwake() override;
    void NexoOnDestroy() override;
    /// Fills the screen: the user id (hidden without a social sign-in), the version and both switches.
    void Show() override;
    /// "Version : 1.6.0" in the current language.
    void LocalieVersion();

    /// "uid : ID".
    [[nodiscard]] static std::string UserIdText(const std::string& strId_);

protected:
    void OnEnable() override { Show(); }
    void Update() override;

private:
    void OnClickSound();
    void OnClickFullScreen();
    void OnClickCloudData();
    void OnClickReview();
    void OnClickMoreGames();
    void OnClickSocial();
    void OnClickLanguage();
    void SetSoundImage();
    void SetFullScreenImage();
    static void OpenSettingAddress(const char* strKey_);

    int _nFontListener = 0;
};
