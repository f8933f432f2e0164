#pragma once

/// The one-frame relay scene "Reconnect" through which the game restarts itself.
class ReconnectScene {
public:
    static constexpr const char* NAME = "Reconnect";
    /// Registers the scene's builder with the engine.
    static void Register();
};
