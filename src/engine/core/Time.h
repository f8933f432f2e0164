#pragma once

#include <cstdint>

namespace eng {

/// The current frame's time, read anywhere on the main thread (values of the current engine).
class Time {
public:
    /// Scaled seconds of the last frame (clamped to `maximumDeltaTime`).
    [[nodiscard]] static float deltaTime();
    [[nodiscard]] static float unscaledDeltaTime();
    /// Scaled seconds since the engine started, at the start of this frame.
    [[nodiscard]] static double time();
    /// Real seconds since the engine started, at the start of this frame.
    [[nodiscard]] static double unscaledTime();
    /// Real seconds since the engine started, read now from the frame clock's last value.
    [[nodiscard]] static double realtimeSinceStartup();
    [[nodiscard]] static std::int64_t frameCount();
    [[nodiscard]] static float timeScale();
    static void SetTimeScale(float scale);
    /// Seconds per fixed step.
    [[nodiscard]] static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    /// The longest frame the engine accounts for; a longer stall is cut to this.
    [[nodiscard]] static float maximumDeltaTime();
};

/// Application-wide settings the main loop reads.
class Application {
public:
    /// Frames per second the main loop aims for; -1 = as fast as the display allows.
    [[nodiscard]] static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    /// Asks the program to end: the next frame takes the application to the background (focus lost,
    /// paused) and is the last (`Engine::HasStopped`).
    static void Quit();
    [[nodiscard]] static bool IsQuitRequested();
    [[nodiscard]] static bool isFocused();
};

} // namespace eng
