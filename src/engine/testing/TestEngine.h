#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace eng::testing {

/// An engine for tests: fixed frame step (1/60 s unless told), a wall clock that moves only when told,
/// and a temporary folder removed at the end. Becomes the current engine while alive, and installs a
/// platform whose persistent data is `TempDir()/data`, package `TempDir()/package`, device id
/// "test-device" and language English.
class TestEngine {
public:
    explicit TestEngine(double frameStep = 1.0 / 60.0);
    ~TestEngine();
    TestEngine(const TestEngine&) = delete;
    TestEngine& operator=(const TestEngine&) = delete;

    [[nodiscard]] Engine& engine() { return *_engine; }
    [[nodiscard]] ManualWallClock& wallClock() { return *_wallClock; }
    [[nodiscard]] FixedStepFrameClock& frameClock() { return *_frameClock; }
    /// A fresh folder for this test's files.
    [[nodiscard]] const std::filesystem::path& TempDir() const { return _tempDir; }

    /// Runs frames.
    void StepFrames(int frames = 1);
    /// Runs as many frames as the given seconds take at the frame step (at least one).
    void StepSeconds(double seconds);
    /// Runs frames, with a moment of real time after each for worker threads, until the condition holds;
    /// false once a few seconds of real time have passed.
    bool StepUntil(const std::function<bool()>& condition);

    /// Sends focus and pause events as the window would.
    void SetFocus(bool hasFocus);
    void SetPaused(bool paused);

private:
    void InstallPlatform();

    FixedStepFrameClock* _frameClock = nullptr;
    ManualWallClock* _wallClock = nullptr;
    std::unique_ptr<Engine> _engine;
    std::filesystem::path _tempDir;
};

} // namespace eng::testing
