/*
 * Carries callbacks from the threads that queue them to the thread that calls Update. Both
 * AddThread overloads append under one mutex. Update takes at most one item of each kind from the
 * front, then runs them after releasing the lock, the plain one first.
 */
#include "frame/MainThread.h"

MainThread::Queues& MainThread::SharedQueues() {
    // Built on first use, and the language makes that initialisation thread-safe, so no dispatcher
    // instance is needed.
    static Queues queues;
    return queues;
}

void MainThread::AddThread(Callback callback_) {
    Queues& queues = SharedQueues();
    std::lock_guard guard(queues.lock);
    queues._listMainThread.push_back(std::move(callback_));
    queues._nThreadCount = static_cast<int>(queues._listMainThread.size());
}

void MainThread::AddThread(Parameter param_, ParamCallback callback_) {
    Queues& queues = SharedQueues();
    std::lock_guard guard(queues.lock);
    // Both lists grow under the same lock because Update pairs a callback with its parameter by
    // position alone.
    queues._listParameter.push_back(std::move(param_));
    queues._listMainThreadParam.push_back(std::move(callback_));
    queues._nThreadParamCount = static_cast<int>(queues._listMainThreadParam.size());
}

void MainThread::NexoAwake() {
    eng::DontDestroyOnLoad(gameObject());
}

void MainThread::Update() {
    Queues& queues = SharedQueues();
    Callback plain;
    ParamCallback withParam;
    Parameter param;
    bool hasPlain = false;
    bool hasParam = false;
    {
        std::lock_guard guard(queues.lock);
        // The count mirrors the list's size, so a positive value guarantees that front() has an
        // element.
        if (queues._nThreadCount > 0) {
            --queues._nThreadCount;
            plain = std::move(queues._listMainThread.front());
            queues._listMainThread.erase(queues._listMainThread.begin());
            hasPlain = true;
        }
        if (queues._nThreadParamCount > 0) {
            --queues._nThreadParamCount;
            withParam = std::move(queues._listMainThreadParam.front());
            param = std::move(queues._listParameter.front());
            queues._listMainThreadParam.erase(queues._listMainThreadParam.begin());
            queues._listParameter.erase(queues._listParameter.begin());
            hasParam = true;
        }
    }
    // Items run outside the lock so that they may queue more work.
    if (hasPlain && plain) {
        plain();
    }
    if (hasParam && withParam) {
        withParam(param);
    }
}
