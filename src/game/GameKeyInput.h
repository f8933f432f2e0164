#pragma once

#include "engine/core/Behaviour.h"
#include "engine/input/KeyCode.h"

#include <array>

/// Plays the four columns from the keyboard and a game controller: D F J K, the arrows ← ↓ ↑ →, the
/// controller's d-pad left, down, up, right and its face buttons west, south, north, east. Each press is
/// a tap on that column's button, judged like one; the controller's Start pauses.
class GameKeyInput : public eng::Behaviour {
public:
    /// The keys of each column, left to right.
    static constexpr std::array<std::array<eng::KeyCode, 4>, 4> COLUMN_KEYS{{
        {eng::KeyCode::D, eng::KeyCode::LeftArrow, eng::KeyCode::GamepadDpadLeft, eng::KeyCode::GamepadWest},
        {eng::KeyCode::F, eng::KeyCode::DownArrow, eng::KeyCode::GamepadDpadDown, eng::KeyCode::GamepadSouth},
        {eng::KeyCode::J, eng::KeyCode::UpArrow, eng::KeyCode::GamepadDpadUp, eng::KeyCode::GamepadNorth},
        {eng::KeyCode::K, eng::KeyCode::RightArrow, eng::KeyCode::GamepadDpadRight,
         eng::KeyCode::GamepadEast},
    }};

protected:
    void Update() override;
};
