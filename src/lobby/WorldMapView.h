#pragma once

namespace eng {
class Transform;
}
class WorldMap;

/// Builds the world map: the section title between the paging arrows, the sliding page of ten level
/// thumbnails with the bonus-stage and next-section entries, the level-clear burst and the picture
/// screen over it all.
class WorldMapView {
public:
    /// A page card's size.
    static constexpr float CARD_WIDTH = 190.0f;
    static constexpr float CARD_HEIGHT = 226.0f;

    static WorldMap* Build(eng::Transform* parent_);
};
