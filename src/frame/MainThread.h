#pragma once

#include "frame/SingletonForSceneObject.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

/// Hands work from other threads to the main thread: queued items run in the dispatcher's per-frame
/// update, one plain item and one item with a parameter per frame, oldest first. The queues are shared
/// by the whole process (work may be queued before the dispatcher's object exists, and from any thread).
class MainThread : public SingletonForSceneObject<MainThread> {
public:
    using Callback = std::function<void()>;
    using Parameter = std::map<std::string, std::string>;
    using ParamCallback = std::function<void(const Parameter&)>;

    /// Queues a plain item; any thread.
    static void AddThread(Callback callback_);
    /// Queues an item with its parameter table; any thread.
    static void AddThread(Parameter param_, ParamCallback callback_);

    void NexoAwake() override;

protected:
    void Update() override;

private:
    struct Queues {
        std::mutex lock;
        std::vector<Callback> _listMainThread;
        std::vector<ParamCallback> _listMainThreadParam;
        std::vector<Parameter> _listParameter;
        int _nThreadCount = 0;
        int _nThreadParamCount = 0;
    };
    static Queues& SharedQueues();
};
