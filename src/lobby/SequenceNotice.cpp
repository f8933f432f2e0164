/*
 * Works through a queue of notices one at a time. Showing a notice takes it off the front, and its
 * callbacks call ShowBySequence again, so the chain is driven by answers and not by a loop. When
 * the queue is empty, the stored completion runs, so it should be set before the first call.
 */
#include "lobby/SequenceNotice.h"

#include "data/PlayerPrefsManager.h"
#include "data/Table_stringtableRow.h"
#include "frame/Debug.h"
#include "services/InAppPurchaser.h"
#include "services/ServiceScreens.h"

#include <algorithm>

namespace {
using E_Cover = ServiceScreens::E_Cover;
} // namespace

SequenceNotice::SequenceNotice() {
    Reset();
}

void SequenceNotice::Reset() {
    _listQueueType.clear();
    AddAllList();
}

void SequenceNotice::AddAllList() {
    // A flag never written reads 0, which counts as open: a first start asks the store too.
    if (PlayerPrefsManager::GetInt(PlayerPrefsManager::PURCHASE_ERROR_MARKET) !=
        InAppPurchaser::PURCHASE_CLOSED) {
        Add(E_Type::REMAIN_TRANSACTION_ERROR_MARKET);
    }
}

void SequenceNotice::Add(E_Type eType_) {
    if (std::find(_listQueueType.begin(), _listQueueType.end(), eType_) == _listQueueType.end()) {
        _listQueueType.push_back(eType_);
    }
}

// A kind already waiting keeps its place: it is not moved to the front.
void SequenceNotice::Insert(E_Type eType_) {
    if (std::find(_listQueueType.begin(), _listQueueType.end(), eType_) == _listQueueType.end()) {
        _listQueueType.insert(_listQueueType.begin(), eType_);
    }
}

void SequenceNotice::SetOnComplete(Action onComplete_) {
    _onComplete = std::move(onComplete_);
}

void SequenceNotice::ShowBySequence() {
    if (_listQueueType.empty()) {
        // The action is taken out of the member before it runs. It can therefore set a new
        // completion or call back in here, and a further call on the empty queue does nothing.
        if (Action onComplete = std::exchange(_onComplete, {})) {
            onComplete();
        }
        return;
    }
    const E_Type eType = _listQueueType.front();
    // Removed before it is shown, because a callback that answers at once would otherwise find the
    // same notice in front again.
    _listQueueType.erase(_listQueueType.begin());
    ShowBySequence(eType);
}

void SequenceNotice::ShowBySequence(E_Type eType_) {
    switch (eType_) {
    case E_Type::REMAIN_TRANSACTION_ERROR_MARKET:
        ShowRemainTransaction();
        return;
    case E_Type::NONE:
        break;
    }
    Debug::LogWarning("no notice of kind " + std::to_string(static_cast<int>(eType_)));
}

void SequenceNotice::ShowRemainTransaction() {
    // The cover goes up before the store is asked, so even an immediate answer finds it raised and
    // can lower it.
    ServiceScreens::Instance()->RaiseCover(E_Cover::IN_APP_PURCHASE_CONSUME, 0.0f);
    // The purchaser answers once: ready, failed or after its time limit, so the cover never stays up
    // longer than the store takes to answer.
    InAppPurchaser::Instance()->Initialize(
        [] {
            ServiceScreens::Instance()->LowerCover(E_Cover::IN_APP_PURCHASE_CONSUME);
            SequenceNotice::Instance()->ShowBySequence();
        },
        [](const std::string& strProductId_) {
            Debug::Log("an open purchase of " + strProductId_ + " was delivered");
            // The queue moves on from the message's own callback, so the next notice does not
            // cover this one.
            ServiceScreens::Instance()->ShowMessage(Table_stringtableRow::PURCHASE_RETRY_COMPLETE,
                                                    [] { SequenceNotice::Instance()->ShowBySequence(); });
        });
}
