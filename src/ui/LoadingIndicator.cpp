/*
 * Counts unscaled time and, once an interval has passed, moves the pattern one frame on and
 * recolours the squares, keeping the leftover time for the next step.
 */
#include "ui/LoadingIndicator.h"

#include "engine/core/Time.h"

void LoadingIndicator::OnEnable() {
    _nTimer = 0.0f;
    Paint();
}

void LoadingIndicator::Update() {
    _nTimer += eng::Time::unscaledDeltaTime();
    if (_nTimer < nInterval) {
        return;
    }
    _nTimer -= nInterval;
    ++_nFrame;
    Paint();
}

void LoadingIndicator::Paint() {
    if (!palette) {
        return;
    }
    const std::array<eng::Color, 9> colors = palette(_nFrame);
    for (std::size_t i = 0; i < arrCell.size(); ++i) {
        if (arrCell[i]) {
            arrCell[i]->SetColor(colors[i]);
        }
    }
}
