#pragma once

/// The program's list of screen folders: each folder's module, added once to the module registry so
/// that every build of the "Container" scene installs it.
class GameModules {
public:
    /// Adds every folder's install function, in order (adding again replaces them).
    static void AddAll();
};
