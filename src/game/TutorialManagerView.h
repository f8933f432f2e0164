#pragma once

namespace eng {
class Transform;
}
class TutorialManager;

/// Builds the tutorial overlay on its own canvas: the dim, the highlight holders over it, the pointer with
/// its text, and the explanation frame with the tile game's, the finished picture's and the skins' panels.
class TutorialManagerView {
public:
    /// Over the screens, the curtain and the effects; under the start screen (900), so the first
    /// tutorial, asked during the boot, shows once the start screen goes, and under the popups.
    static constexpr int SORTING_ORDER = 800;

    static TutorialManager* Build(eng::Transform* parent_);
};
