/*
 * Reads a skin's tap sounds on first request and keeps them, while its table row is looked up
 * afresh each time.
 */
#include "ui/ButtonSkinInfo.h"

#include "data/TableManager.h"
#include "engine/platform/Platform.h"

const std::vector<eng::AudioClipPtr>& ButtonSkinInfo::audioClip() const {
    if (!_bAudioClipLoaded) {
        // Set before reading, so sounds that fail are not tried again on later calls.
        _bAudioClipLoaded = true;
        for (const std::string& sound : skinArt.tapSounds) {
            if (auto clip = eng::AudioClip::LoadWav(eng::Platform::packagePath() / sound)) {
                // Unreadable sounds leave no gap: three names with one failure give a list of two.
                _listAudioClip.push_back(std::move(clip));
            }
        }
    }
    return _listAudioClip;
}

const Table_skinRow* ButtonSkinInfo::row() const {
    return TableManager::Instance()->Get<Table_skinRow>(skinArt.id);
}
