#pragma once

namespace sfx {

/// The raw shapes an oscillator can produce.
enum class Waveform { Sine, Triangle, Square, Saw, Noise };

} // namespace sfx
