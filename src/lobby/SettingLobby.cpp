/*
 * Runs the settings screen: listeners are bound once on awake, and each enable refills the texts
 * and switches through Show. The switches keep no state of their own. Their pictures are read back
 * from the sound manager and the full-screen switch, so a change made elsewhere is not overwritten
 * by a stale copy. The remaining buttons open a popup or an address taken from the settings.
 */
#include "lobby/SettingLobby.h"

#include "data/FontManager.h"
#include "data/PlayerPrefsManager.h"
#include "data/TableManager.h"
#include "data/Table_stringtableRow.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "frame/BindRef.h"
#include "frame/Debug.h"
#include "frame/E_Resource.h"
#include "frame/GameConfig.h"
#include "frame/GameSettings.h"
#include "lobby/FullScreenSwitch.h"
#include "platform/ShellProvider.h"
#include "popups/PopupManager.h"
#include "services/ServiceScreens.h"
#include "sound/SoundManager.h"
#include "ui/LocalizationText.h"
#include "ui/art/Icons.h"

namespace {

// The sound manager stores the opposite, a mute flag, so it is turned round in this one place for
// both the picture and the click.
bool EffectsOn() {
    return !SoundManager::Instance()->sfx()->mute();
}

} // namespace

void SettingLobby::NexoAwake() {
    buttonSound->AddListener(BindRef(this, &SettingLobby::OnClickSound));
    buttonFullScreen->AddListener(BindRef(this, &SettingLobby::OnClickFullScreen));
    buttonCloudData->AddListener(BindRef(this, &SettingLobby::OnClickCloudData));
    buttonReview->AddListener(BindRef(this, &SettingLobby::OnClickReview));
    buttonMoreGames->AddListener(BindRef(this, &SettingLobby::OnClickMoreGames));
    buttonSocial->AddListener(BindRef(this, &SettingLobby::OnClickSocial));
    buttonLanguage->AddListener(BindRef(this, &SettingLobby::OnClickLanguage));
    // The version is a text made here, so it follows a language change itself.
    _nFontListener = FontManager::Instance()->AddFontListener(BindRef(this, &SettingLobby::LocalieVersion));
}

// The listener points back to this screen, so it must go with it. The check avoids asking for the
// manager when it is already gone at shutdown.
void SettingLobby::NexoOnDestroy() {
    if (FontManager::HasInstance()) {
        FontManager::Instance()->RemoveFontListener(_nFontListener);
    }
}

std::string SettingLobby::UserIdText(const std::string& strId_) {
    return "uid : " + strId_;
}

void SettingLobby::Show() {
    const std::string id = PlayerPrefsManager::GetString(PlayerPrefsManager::FB_ID);
    // Without an id the label is hidden and not just emptied; its old text stays but is not seen.
    textUID->gameObject()->SetActive(!id.empty());
    if (!id.empty()) {
        textUID->SetText(UserIdText(id));
    }
    LocalieVersion();
    DisplayBehaviour::Show();
    SetSoundImage();
    SetFullScreenImage();
}

void SettingLobby::LocalieVersion() {
    const auto* row = TableManager::Instance()->Get<Table_stringtableRow>(Table_stringtableRow::VERSION);
    // If the table has no such row, the label keeps what it showed before.
    if (row) {
        textVersion->SetText(row->GetLocalString() + " : " + GameConfig::DEV_VERSION);
    }
}

void SettingLobby::SetSoundImage() {
    const bool on = EffectsOn();
    // The two faces get opposite values, so exactly one of them is switched on.
    goSoundOn->SetActive(on);
    goSoundOff->SetActive(!on);
    imageSoundIcon->SetSprite(art::Icons::Get(on ? art::E_Icon::SoundOn : art::E_Icon::SoundOff));
}

void SettingLobby::SetFullScreenImage() {
    const bool on = FullScreenSwitch::IsOn();
    goFullScreenOn->SetActive(on);
    goFullScreenOff->SetActive(!on);
}

void SettingLobby::Update() {
    // F11 may switch while the screen is open.
    SetFullScreenImage();
}

void SettingLobby::OnClickSound() {
    // The new state is the reverse of what the manager reports now, and the picture is then drawn
    // from the manager again.
    SoundManager::Instance()->SetEffectsOn(!EffectsOn());
    SetSoundImage();
}

void SettingLobby::OnClickFullScreen() {
    FullScreenSwitch::Toggle();
    SetFullScreenImage();
}

void SettingLobby::OnClickCloudData() {
    // Of the click handlers here, this is the only one that also logs an event.
    ServiceScreens::Instance()->LogEvent("Setting", {{"setting", "cloud_data"}});
    (void)PopupManager::Instance()->Show(E_Resource::PopupCloudData);
}

void SettingLobby::OnClickReview() {
    (void)PopupManager::Instance()->Show(E_Resource::PopupReview);
}

void SettingLobby::OnClickMoreGames() {
    OpenSettingAddress(MORE_GAMES_SETTING);
}

void SettingLobby::OnClickSocial() {
    OpenSettingAddress(SOCIAL_PAGE_SETTING);
}

void SettingLobby::OnClickLanguage() {
    (void)PopupManager::Instance()->Show(E_Resource::PopupLanguage);
}

// Takes the settings key and not the address, so a missing entry can be named in the log. In that
// case nothing is opened.
void SettingLobby::OpenSettingAddress(const char* strKey_) {
    const std::string address = GameSettings::Instance()->GetString(strKey_);
    if (address.empty()) {
        Debug::LogError(std::string("no address in the settings: ") + strKey_);
        return;
    }
    (void)platform::ShellProvider::Current().OpenURL(address);
}
