/*
 * Creates both sound channels, connects the kit's button sound to the effect channel, and applies
 * and stores the sound setting. NexoAwake makes the channels; Initialize then sets their mute
 * flags from the preferences.
 */
#include "sound/SoundManager.h"

#include "data/PlayerPrefsManager.h"
#include "engine/core/SceneObject.h"
#include "frame/Debug.h"
#include "frame/ResetRegistry.h"
#include "ui/UiFactory.h"

void SoundManager::NexoAwake() {
    eng::DontDestroyOnLoad(gameObject());
    UiFactory::SetButtonSound([] { SoundManager::Instance()->sfx()->Play(E_SFX::button); });
    (void)bgm();
    (void)sfx();
}

void SoundManager::Term() {
    // The button callback reaches for this manager through Instance, so it is removed when the
    // manager ends.
    UiFactory::SetButtonSound(nullptr);
}

void SoundManager::Initialize() {
    // With nothing stored the default of 1 leaves the sound on.
    const bool on = PlayerPrefsManager::GetInt(PlayerPrefsManager::SOUND, 1) != 0;
    bgm()->SetMute(!on);
    sfx()->SetMute(!on);
    ResetRegistry::Instance()->Add("SoundManager", [] {
        // The registered action may run after the manager has gone; the check keeps it from asking
        // for an instance then.
        if (SoundManager::HasInstance()) {
            SoundManager::Instance()->bgm()->Stop();
        }
    });
    Debug::Log(on ? "sound on" : "sound muted");
}

void SoundManager::SetEffectsOn(bool bOn_) {
    sfx()->SetMute(!bOn_);
    // Initialize reads this same key for both channels, so the music follows the choice at the
    // next Initialize.
    PlayerPrefsManager::SetInt(PlayerPrefsManager::SOUND, bOn_ ? 1 : 0);
}

BGMPlayer* SoundManager::bgm() {
    if (!_bgm) {
        _bgm = BGMPlayer::AddTo(gameObject(), SoundClipList::FromClips({})); // no track yet
    }
    return _bgm.Get();
}

SFXPlayer* SoundManager::sfx() {
    if (!_sfx) {
        _sfx = SFXPlayer::AddTo(gameObject(),
                                SoundClipList::FromPackage({SFX_FILE_NAMES.begin(), SFX_FILE_NAMES.end()}));
    }
    return _sfx.Get();
}
