#pragma once

#include "lobby/LevelThumbBase.h"

#include <functional>

namespace eng {
class Button;
class Image;
class Text;
} // namespace eng

/// One level's thumbnail on the world map: its picture (finished, in progress, or a black silhouette while
/// locked), its number, the lock sign and the current-level marker.
class LevelThumb : public LevelThumbBase {
public:
    using DelegateClickStart = std::function<void(int nLevel_)>;

    eng::Ref<eng::Text> textLevel;
    eng::Ref<eng::Image> imageThumb;
    eng::Ref<eng::SceneObject> goLock;
    eng::Ref<eng::Button> buttonStart;
    DelegateClickStart delegateClickStart;

    void NexoAwake() override;
    /// Shows level `n_` in the state the player's progress gives it.
    void SetData(int n_);

    [[nodiscard]] int level() const { return _nLevel; }
    [[nodiscard]] bool isLock() const { return _bLock; }

private:
    void OnClickStart();

    int _nLevel = 0;
    bool _bLock = false;
};
