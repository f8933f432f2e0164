/*
 * Keeps one game's pixel counts and clock and writes them to the bar. SetData starts a game,
 * Correct counts pixels as they are taken, and the two SetRemainCount forms show the result, one
 * from the true count and one from a separate display count. Update runs the clock while
 * delegateIsPlaying says so, and stops once the last pixel is counted.
 */
#include "game/GameState.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/AnimationPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

void GameState::SetData(int nTotalPixelCount_, float nRemainSeconds_) {
    _nOrigianlRemainSeconds = nRemainSeconds_;
    _nRemainSeconds = nRemainSeconds_;
    _nTotalPixelCount = static_cast<float>(nTotalPixelCount_);
    _nPixelCount = 0.0f;
    _nPixelCountForDisplay = 0.0f;
    textRemainPixel->SetText("0");
    imageRemainSeconds->fillAmount = 0.0f;
    imageGoal->fillAmount = 0.0f;
    WriteRestTime();
    goTimeWarning->SetActive(false);
    aniHurryUpText->gameObject()->SetActive(false);
    _bClear = false;
}

// With 30 pixels the 30th call sets _bClear, which stops the clock at once, even if the displayed
// counter has not caught up.
void GameState::Correct() {
    if (_bClear) {
        return;
    }
    _nPixelCount += 1.0f;
    _bClear = _nPixelCount >= _nTotalPixelCount;
}

void GameState::SetRemainCount(int /*n_*/) {
    // Capped at the total: with 9 pixels a tenth call still shows 0 left.
    _nPixelCountForDisplay = std::min(_nPixelCountForDisplay + 1.0f, _nTotalPixelCount);
    ShowRemainCount(_nPixelCountForDisplay);
}

void GameState::SetRemainCount() {
    ShowRemainCount(_nPixelCount);
}

// With 30 pixels and 12 shown as taken, the text says 18 and the goal bar fills to 0.4. A total of
// 0 gives an empty bar instead of a division by zero.
void GameState::ShowRemainCount(float nShown_) {
    AnimationPlayer::PlayMecanim(aniRemainCount.Get(), "remain_count");
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(_nTotalPixelCount - nShown_));
    textRemainPixel->SetText(text);
    imageGoal->fillAmount = _nTotalPixelCount > 0.0f ? nShown_ / _nTotalPixelCount : 0.0f;
}

void GameState::Update() {
    if (_bClear || !delegateIsPlaying || !delegateIsPlaying()) {
        return;
    }
    _nRemainSeconds -= eng::Time::deltaTime();
    if (_nRemainSeconds <= 0.0f) {
        _nRemainSeconds = 0.0f;
        imageRemainSeconds->fillAmount = 1.0f;
        ResetTextRestTime();
        // Nothing here remembers that time ran out, so the handler has to make delegateIsPlaying
        // return false, or it is called again on the next frame.
        if (delegateTimeOver) {
            delegateTimeOver();
        }
        return;
    }
    // The active warning object doubles as the mark that the warning was given, so hurry_up starts
    // once until SetData hides it.
    if (_nRemainSeconds <= WARNING_SECONDS && !goTimeWarning->activeSelf()) {
        goTimeWarning->SetActive(true);
        aniHurryUpText->gameObject()->SetActive(true);
        AnimationPlayer::PlayMecanim(aniHurryUpText.Get(), "hurry_up", [this] { OnPlayHurryUpText(); });
    }
    WriteRestTime();
}

void GameState::WriteRestTime() {
    // The bar shows the used share: 45 of 60 seconds left gives 0.25.
    imageRemainSeconds->fillAmount =
        _nOrigianlRemainSeconds > 0.0f ? 1.0f - _nRemainSeconds / _nOrigianlRemainSeconds : 0.0f;
    // Thousandths rounded as "F3" writes them: 12.3456 shows 12 and 346.
    const long long thousandths = std::llround(static_cast<double>(_nRemainSeconds) * 1000.0);
    // Splitting after rounding keeps the carry: 9.9996 becomes 10000 and shows 10 and 000.
    std::snprintf(_szSeconds, sizeof _szSeconds, "%lld", thousandths / 1000);
    std::snprintf(_szMilli, sizeof _szMilli, "%03lld", thousandths % 1000);
    if (textRestTimeSec->text() != _szSeconds) {
        textRestTimeSec->SetText(_szSeconds);
    }
    if (textRestTimeMilli->text() != _szMilli) {
        textRestTimeMilli->SetText(_szMilli);
    }
}

void GameState::ResetTextRestTime() {
    textRestTimeSec->SetText("0");
    textRestTimeMilli->SetText("000");
}

void GameState::OnPlayHurryUpText() {
    aniHurryUpText->gameObject()->SetActive(false);
}

void GameState::SetRemainSeconds(float nRemainSeconds_) {
    _nRemainSeconds = nRemainSeconds_;
    WriteRestTime();
}
