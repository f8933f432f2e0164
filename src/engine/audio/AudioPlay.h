#pragma once

#include <cstdint>
#include <string>

namespace eng {

/// One sound started through the audio system, as the null backend records it for tests.
struct AudioPlay {
    /// The clip's name.
    std::string clip;
    /// The volume asked for (0..1), before mute and the master volume.
    float volume = 1.0f;
    bool loop = false;
    /// Silenced when it started (its source or the master was muted).
    bool muted = false;
    /// Unscaled engine seconds at the frame it started.
    double time = 0.0;
    /// The engine frame it started in.
    std::int64_t frame = 0;
};

} // namespace eng
