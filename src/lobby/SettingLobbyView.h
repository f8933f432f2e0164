#pragma once

namespace eng {
class Transform;
}
class SettingLobby;

/// Builds the settings screen: its title, the two switches, the five buttons, the keys and the version.
class SettingLobbyView {
public:
    // The screen's own string-table texts.
    static constexpr int TEXT_FULL_SCREEN = 1340;
    static constexpr int TEXT_CONTROLS = 1341;
    static constexpr int TEXT_COLUMN_BUTTONS = 1342;
    static constexpr int TEXT_PAUSE_BACK = 1343;
    static constexpr int TEXT_CONTROLLER = 1344;

    static SettingLobby* Build(eng::Transform* parent_);
};
