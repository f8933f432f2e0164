#pragma once

#include "engine/audio/AudioBackend.h"

#include <deque>
#include <vector>

namespace eng {

/// A backend without a device: records what was played and moves voices on only when told
/// (`Advance`), so tests see exactly what they cause.
class NullAudioBackend final : public AudioBackend {
public:
    /// Records kept; older ones are dropped.
    static constexpr std::size_t kMaxPlays = 1024;

    [[nodiscard]] bool Open(AudioMixer& mixer, std::string& error) override;
    void Close() override;
    [[nodiscard]] std::string_view Name() const override { return "null"; }
    void OnPlay(const AudioPlay& play) override;

    /// Sounds started, oldest first.
    [[nodiscard]] const std::deque<AudioPlay>& Plays() const { return _plays; }
    /// Forgets the record.
    void ClearPlays() { _plays.clear(); }
    /// Mixes `seconds` of sound into nowhere, as a device would have played it.
    void Advance(double seconds);

private:
    AudioMixer* _mixer = nullptr;
    std::deque<AudioPlay> _plays;
    std::vector<float> _scratch;
};

} // namespace eng
