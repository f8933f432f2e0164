#pragma once

#include "engine/routine/Routine.h"

#include "frame/SingletonForSceneObject.h"
#include <functional>
#include <string>

/// The framework object: runs frame routines for callers that have no behaviour of their own, or whose
/// behaviour may be switched off before the routine ends. Kept across scene loads.
class NexoSDK : public SingletonForSceneObject<NexoSDK> {
public:
    static constexpr const char* SDK_VERSION = "1.6.5";

    using Callback = std::function<void()>;
    using FailureCallback = std::function<void(const std::string& reason)>;

    void NexoAwake() override;
    /// The framework start: fixed time step, extra scenes, language and fonts, the content bundles, the
    /// data tables, then the frame rate; `onComplete_` runs once the tables are loaded, `onFailed_` with
    /// the reason when a step cannot finish.
    void Initialize(Callback onComplete_, FailureCallback onFailed_);
    /// Starts a routine on the framework object.
    eng::RoutineHandle StartCoroutine(eng::Routine routine_);

private:
    void SetCDNServer();
    void OnAssetBundleInitialize();
    void OnLoadTable();
    void Fail(const std::string& strReason_);

    Callback _onComplete;
    FailureCallback _onFailed;
};
