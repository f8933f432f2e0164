#pragma once

#include "frame/E_BootFailure.h"
#include "frame/Singleton.h"

#include <functional>
#include <string>

/// The framework start: fixed time step, extra scenes, language and fonts, the player's data folder (the
/// device id and the preferences must be readable), the content bundles, the data tables, then the frame
/// rate. A step that fails or faults ends the start with its failure.
class SdkInitializer : public Singleton<SdkInitializer> {
public:
    using Callback = std::function<void()>;
    /// The kind of failure the player is told, and the technical reason for the log.
    using FailureCallback = std::function<void(E_BootFailure eFailure, const std::string& reason)>;

    /// Runs the start; `onComplete_` runs once the tables are loaded, `onFailed_` with the kind and the
    /// reason when a step cannot finish. Exactly one of them runs, once.
    void Initialize(Callback onComplete_, FailureCallback onFailed_);

private:
    /// Why the player's id or preferences cannot be read, naming the file; empty when they can.
    [[nodiscard]] static std::string DataFolderProblem();
    /// Runs one step; a fault in it fails the start (the boot would otherwise wait for ever).
    void RunStep(const char* strStep_, const std::function<void()>& step_);
    void SetCDNServer();
    void OnAssetBundleInitialize();
    void OnLoadTable();
    void Fail(E_BootFailure eFailure_, const std::string& strReason_);

    Callback _onComplete;
    FailureCallback _onFailed;
};
