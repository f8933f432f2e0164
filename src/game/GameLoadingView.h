#pragma once

namespace eng {
class Transform;
}
class GameLoading;

/// Builds the loading curtain: a full-window pattern that fades in and out, over it the flying copy of
/// a group thumbnail.
class GameLoadingView {
public:
    /// Above the tile game, under the effects.
    static constexpr int SORTING_ORDER = 120;
    static constexpr float FADE_SECONDS = 0.3f;

    static GameLoading* Build(eng::Transform* parent_);
};
