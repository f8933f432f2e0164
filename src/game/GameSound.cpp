/*
 * Looks effects up by name in a cache of clips, loads a clip on its first request and sends it to
 * the audio system.
 */
#include "game/GameSound.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

void GameSound::Play(const std::string& strName_) {
    auto found = Clips().find(strName_);
    if (found == Clips().end()) {
        // A missing file is logged once by the reader and stays silent afterwards.
        found = Clips()
                    .emplace(strName_, eng::AudioClip::LoadWav(eng::Platform::packagePath() / "Sounds" /
                                                               (strName_ + ".wav")))
                    .first;
    }
    Play(found->second);
}

// Both ways of playing end here; a null clip is skipped.
void GameSound::Play(const eng::AudioClipPtr& clip_) {
    if (clip_) {
        (void)eng::Engine::Current().GetSystem<eng::AudioSystem>().Play(clip_, 1.0f, false);
    }
}

// The local static is built on first use, so the map exists whichever call comes first.
std::map<std::string, eng::AudioClipPtr>& GameSound::Clips() {
    static std::map<std::string, eng::AudioClipPtr> clips;
    return clips;
}
