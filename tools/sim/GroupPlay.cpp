/*
 * Plays one group by alternating taps and engine frames on the simulated clock. Play hooks the
 * game's clear and fail delegates, which fill in the result and end the loop; Tap records a wrong
 * tap before the fail delegate can take it for a timeout. All times are seconds on the
 * HeadlessGame clock, which moves only when StepTo is called.
 */
#include "tools/sim/GroupPlay.h"

#include "game/Game.h"
#include "game/GameState.h"
#include "game/InGamePixel.h"
#include "popups/PopupGameClear.h"
#include "tools/sim/HeadlessGame.h"
#include "tools/sim/PlayerModel.h"

#include <algorithm>

namespace sim {

using State = Game::E_State;

GroupPlay::GroupPlay(HeadlessGame& game, PlayerModel& player, double frameStep)
    : _game(game), _player(player), _frameStep(frameStep) {}

// The default result is returned untouched when the group cannot be shown.
PlayResult GroupPlay::Play(int level, int group) {
    PlayResult result;
    if (!_game.ShowGroup(level, group)) {
        return result;
    }
    Game& game = _game.game();
    result.pixels = game.pixelListTotalCount();
    result.limit = game.gameState->originalRemainSeconds();
    // The results reach the popups through these; the simulator stands in for them.
    bool ended = false;
    game.delegateClear = [&result, &ended](const auto&, int, float secondsLeft) {
        result.end = PlayResult::E_End::CLEARED;
        result.secondsLeft = secondsLeft;
        result.coins = PopupGameClear::CoinForSeconds(secondsLeft);
        ended = true;
    };
    game.delegateFail = [&result, &ended, &game] {
        // A wrong tap was seen when it was made; otherwise the time ran out.
        if (result.end == PlayResult::E_End::NONE) {
            result.end = PlayResult::E_End::TIME_OVER;
        }
        result.secondsLeft = game.gameState->remainSeconds();
        ended = true;
    };

    _player.BeginPlay();
    // The clock stands still until the first correct tap, so the player starts at once.
    double nextTap = _game.now();
    // Guards against a game that never reports an end: a 30 s limit started at 2 s is given up at
    // 92 s.
    const double giveUp = _game.now() + result.limit + GIVE_UP_SECONDS;
    while (!ended && _game.now() < giveUp) {
        if (Taps() && _game.now() >= nextTap) {
            Tap(result);
            // Counted from the planned tap rather than from now, so long frames do not slow the
            // player's pace; overdue taps can fall together in one frame.
            nextTap += _player.NextInterval();
        } else {
            _game.StepTo(NextFrameEnd(nextTap));
        }
    }
    // The delegates refer to locals of this call, so they must be gone before it returns.
    game.delegateClear = {};
    game.delegateFail = {};
    if (result.end == PlayResult::E_End::NONE) {
        result.end = PlayResult::E_End::GAVE_UP;
        result.secondsLeft = game.gameState->remainSeconds();
    }
    return result;
}

bool GroupPlay::Taps() const {
    const State state = _game.game().eState();
    return state == State::READY || state == State::PLAYING;
}

// Call only while Taps() holds, as the front of the tile list is read at once. The state is
// compared before and after the click: only a change from PLAYING to FAIL counts as a wrong tap.
void GroupPlay::Tap(PlayResult& result) {
    Game& game = _game.game();
    const bool playing = game.eState() == State::PLAYING;
    game.OnClickButton(_player.ChooseColumn(game.usePixelList().front()->typeIndex()));
    ++result.taps;
    if (playing && game.eState() == State::FAIL) {
        result.end = PlayResult::E_End::WRONG_TAP;
    }
}

double GroupPlay::NextFrameEnd(double nextTap) const {
    if (_frameStep > 0.0) {
        return _game.now() + _frameStep;
    }
    return Taps() ? std::clamp(nextTap, _game.now(), _game.now() + MAX_FRAME_SECONDS)
                  : _game.now() + MAX_FRAME_SECONDS;
}

} // namespace sim
