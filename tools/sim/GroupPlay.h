#pragma once

#include "tools/sim/PlayResult.h"

namespace sim {

class HeadlessGame;
class PlayerModel;

/// One play of one group: the player taps the column of the lowest tile (or slips) at their pace while the
/// game's own clock runs, until the game hands its result to where the clear or fail popup would take it.
class GroupPlay {
public:
    /// Longest frame when frames end at taps (the engine caps a frame at a third of a second).
    static constexpr double MAX_FRAME_SECONDS = 0.1;
    /// A play that has not ended this long after its limit would have run out is given up.
    static constexpr double GIVE_UP_SECONDS = 60.0;

    /// `frameStep` 0: each frame ends at the next tap (at most MAX_FRAME_SECONDS long); above 0: a fixed
    /// frame time, taps landing in the first frame that starts after them, as on a device.
    GroupPlay(HeadlessGame& game, PlayerModel& player, double frameStep);

    /// Plays group `group` of level `level`; NONE when the game has no such group.
    [[nodiscard]] PlayResult Play(int level, int group);

private:
    [[nodiscard]] bool Taps() const;
    void Tap(PlayResult& result);
    [[nodiscard]] double NextFrameEnd(double nextTap) const;

    HeadlessGame& _game;
    PlayerModel& _player;
    double _frameStep;
};

} // namespace sim
