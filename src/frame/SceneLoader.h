#pragma once

#include <string>
#include <vector>

/// Adds further scenes to the running one at boot. This build adds none.
class SceneLoader {
public:
    static constexpr const char* CONTAINER = "Container";

    /// Loads each listed scene in order and drops the list.
    void LoadAll();

private:
    std::vector<std::string> _arrScene;
    int _nLoadIndex = 0;
};
