/*
 * Keeps a list of reasons and takes the cover's object down when the last one is removed. Showing
 * adds the key, activates the object and then sets the picture; the order matters because
 * SetShowImage starts the recolouring only on an active object.
 */
#include "popups/CoverManager.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "frame/YieldInstructionCache.h"

#include <algorithm>

void CoverManager::NexoAwake() {
    gameObject()->SetActive(false);
}

void CoverManager::ShowImmediatelyFor(Key key_, bool bImageOn_) {
    Add(key_);
    Raise();
    // The picture is shared by all reasons, so the latest call decides whether it shows.
    SetShowImage(bImageOn_);
}

void CoverManager::ShowDelayFor(Key key_, bool bImageOn_, float nDelaySeconds_) {
    Add(key_);
    Raise();
    SetShowImage(false);
    StartRoutine(CoShowImageAfter(key_, bImageOn_, nDelaySeconds_));
}

void CoverManager::ShowWithImageAndAddDicFor(Key key_) {
    Add(key_);
    Raise();
    SetShowImage(false);
}

eng::Routine CoverManager::CoShowImageAfter(Key key_, bool bImageOn_, float nDelaySeconds_) {
    co_await YieldInstructionCache::WaitForSeconds(nDelaySeconds_);
    // The reason may have been lowered during the wait; without this test a late wake could change
    // the picture while another reason holds the cover.
    if (Holds(key_)) {
        SetShowImage(bImageOn_);
    }
}

void CoverManager::HideFor(Key key_) {
    const auto found = std::find(_listCallee.begin(), _listCallee.end(), key_);
    if (found == _listCallee.end()) {
        return;
    }
    _listCallee.erase(found);
    if (_listCallee.empty()) {
        gameObject()->SetActive(false);
    }
}

void CoverManager::HideAll() {
    _listCallee.clear();
    gameObject()->SetActive(false);
}

bool CoverManager::IsShowInHierarchy() const {
    return gameObject()->activeInHierarchy();
}

bool CoverManager::Holds(const Key& key_) const {
    return std::find(_listCallee.begin(), _listCallee.end(), key_) != _listCallee.end();
}

void CoverManager::Add(const Key& key_) {
    // Holds are not counted: two shows with the same reason leave one entry, and a single hide
    // removes it.
    if (!Holds(key_)) {
        _listCallee.push_back(key_);
    }
}

void CoverManager::Raise() {
    gameObject()->SetActive(true);
    if (goBlackBg) {
        goBlackBg->SetActive(true);
    }
}

void CoverManager::SetShowImage(bool bShow_) {
    if (goIcon) {
        goIcon->SetActive(bShow_);
    }
    // One recolouring routine is enough; it ends by itself when the cover goes down.
    if (bShow_ && gameObject()->activeInHierarchy() && !_recolorRoutine.IsRunning()) {
        _recolorRoutine = StartRoutine(CoRecolor());
    }
}

eng::Routine CoverManager::CoRecolor() {
    // Hiding the picture does not stop this loop; it runs on while the cover stays up.
    while (true) {
        Recolor();
        co_await YieldInstructionCache::WaitForSeconds(RECOLOR_SECONDS);
    }
}

void CoverManager::Recolor() {
    std::uniform_real_distribution<float> channel(0.0f, 1.0f);
    for (const eng::Ref<eng::Image>& image : arrImage) {
        if (eng::Image* cell = image.Get()) {
            // Named locals fix the order of the draws, which function arguments would leave
            // unspecified.
            const float red = channel(_random);
            const float green = channel(_random);
            const float blue = channel(_random);
            cell->SetColor(eng::Color(red, green, blue, 1.0f));
        }
    }
}
