/*
 * Plays no sound: it remembers the sounds started, up to a limit, and pulls blocks from the mixer
 * given to Open whenever Advance is called, then lets the samples go. The mixer is borrowed, so it
 * must stay alive until Close.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr int kBlockFrames = 1024;
// Longer than any clip the game plays; keeps a runaway argument from spinning for ages.
constexpr double kMaxAdvanceSeconds = 3600.0;
} // namespace

bool NullAudioBackend::Open(AudioMixer& mixer, std::string& /*error*/) {
    _mixer = &mixer;
    return true;
}

void NullAudioBackend::Close() {
    _mixer = nullptr;
}

void NullAudioBackend::OnPlay(const AudioPlay& play) {
    if (_plays.size() == kMaxPlays) {
        _plays.pop_front();
    }
    _plays.push_back(play);
}

void NullAudioBackend::Advance(double seconds) {
    // Written as a negated comparison so that NaN is turned away too.
    if (!_mixer || !(seconds > 0.0)) {
        return;
    }
    _scratch.resize(static_cast<std::size_t>(kBlockFrames) * AudioClip::kChannels);
    auto left =
        static_cast<long long>(std::llround(std::min(seconds, kMaxAdvanceSeconds) * AudioClip::kSampleRate));
    while (left > 0) {
        const int frames = static_cast<int>(std::min<long long>(left, kBlockFrames));
        _mixer->Mix(_scratch.data(), frames);
        left -= frames;
    }
}

} // namespace eng
