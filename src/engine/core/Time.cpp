/*
 * Gives static access to the time and application settings held in the current engine's TimeState.
 * Getters read that state directly, while some setters first limit the value, so readers need not
 * check it again.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace eng {

namespace {
Engine::TimeState& State() {
    return Engine::Current().time();
}
} // namespace

float Time::deltaTime() {
    return State().deltaTime;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
double Time::time() {
    return State().time;
}
double Time::unscaledTime() {
    return State().unscaledTime;
}
double Time::realtimeSinceStartup() {
    return State().realtime;
}
std::int64_t Time::frameCount() {
    return State().frameCount;
}
float Time::timeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0: scaled time can be stopped but not reversed.
    State().timeScale = std::max(0.0f, scale);
}
float Time::fixedDeltaTime() {
    return State().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // The floor of 0.0001 seconds keeps a fixed step from being zero or negative.
    State().fixedDeltaTime = std::max(1e-4f, seconds);
}
float Time::maximumDeltaTime() {
    return State().maximumDeltaTime;
}

int Application::targetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    // Zero and negative rates are stored as the single value -1.
    State().targetFrameRate = fps <= 0 ? -1 : fps;
}
void Application::Quit() {
    State().quitRequested = true;
}
bool Application::IsQuitRequested() {
    return State().quitRequested;
}
bool Application::isFocused() {
    return Engine::Current().HasFocus();
}

} // namespace eng
