#pragma once

#include "frame/Singleton.h"

#include <functional>
#include <string>
#include <vector>

/// The notices worked through one after the other once the lobby is up, before the player is left alone.
/// The one kind: a store purchase an earlier run may have left open (or a first start, which has no record
/// yet) starts the purchasing service again under the input cover, so the store delivers what it still
/// holds; each delivery is announced. The queue is filled from the stored flag when it is first used.
class SequenceNotice : public Singleton<SequenceNotice> {
public:
    enum class E_Type { NONE = -1, REMAIN_TRANSACTION_ERROR_MARKET = 0 };
    using Action = std::function<void()>;

    SequenceNotice();

    /// Empties the queue and fills it again from the stored flags.
    void Reset();
    /// Queues every notice that is due.
    void AddAllList();
    /// Appends a kind unless it is queued already.
    void Add(E_Type eType_);
    /// Puts a kind first unless it is queued already.
    void Insert(E_Type eType_);
    /// What runs once when the queue has been worked through.
    void SetOnComplete(Action onComplete_);
    /// Shows the next notice, or runs the completion once the queue is empty.
    void ShowBySequence();
    /// Shows one notice of that kind.
    void ShowBySequence(E_Type eType_);

    [[nodiscard]] const std::vector<E_Type>& queue() const { return _listQueueType; }

private:
    void ShowRemainTransaction();

    std::vector<E_Type> _listQueueType;
    Action _onComplete;
};
