#pragma once

#include "data/UserData.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "platform/DatabaseListener.h"
#include "platform/RealtimeDatabase.h"
#include "platform/SocialLogin.h"
#include "popups/AnimatorPopup.h"

#include <ctime>
#include <memory>
#include <optional>
#include <string>

namespace eng {
class Button;
class SceneObject;
} // namespace eng
class LocalizationText;

/// Cloud save: signs the player in with the social sign-in, then saves the progress to the player's node
/// of the realtime database or loads it from there. Every wait holds the input cover (FACEBOOK_LOGIN or
/// FIREBASE_DATABASE) and ends with a message and the cover down, whether the service answered, refused
/// or never answered. The game plays on without the service: nothing else waits for it.
class PopupCloudData : public AnimatorPopup {
public:
    enum class E_Type { SAVE = 0, LOAD = 1 };

    /// Per-user preference: when the last save or load succeeded (seconds since the epoch).
    static constexpr const char* LAST_SYNCED = "cloud_synced";
    static constexpr const char* GRAPH_PATH = "/me?fields=id,name,email";

    // Set in the template.
    eng::Ref<eng::SceneObject> goSignIn;
    eng::Ref<eng::SceneObject> goSingOut;
    eng::Ref<LocalizationText> textEmail;
    eng::Ref<LocalizationText> textLastSynced;
    eng::Ref<eng::Button> buttonFacebook;
    eng::Ref<eng::Button> buttonSave;
    eng::Ref<eng::Button> buttonLoad;
    eng::Ref<eng::Button> buttonClose;

    void NexoAwake() override;
    void NexoOnDestroy() override;
    /// Opens on the panel that fits: signed in (the account's text, save and load) or the sign-in.
    void Show() override;
    /// Reads the stored account and switches the panels.
    void Initialize();

    /// Why a loaded record cannot be applied; empty when it can. Checked before anything changes.
    [[nodiscard]] static std::string ProblemOf(const UserData& data_, int nSkinCount_);
    /// A moment as the popup shows it, in local time ("2026-12-24 13:05").
    [[nodiscard]] static std::string SyncMoment(std::time_t time_);

    /// The mode of the operation in progress or last made.
    [[nodiscard]] E_Type type() const { return _eType; }
    /// Whether a database operation is waiting for its answer.
    [[nodiscard]] bool isWorking() const { return _bWorking; }
    /// Whether the node's value-changed listener is attached (once per popup object).
    [[nodiscard]] bool hasListener() const { return static_cast<bool>(_databaseMyRef); }

private:
    /// When the last save or load succeeded, in the current language (it follows a language change).
    void ShowLastSynced();
    void OnClickFacebook();
    void OnClickSave();
    void OnClickLoad();
    void OnClickClose();
    eng::Routine CoActivateFacebook();
    void AuthCallback(const platform::SocialLogin::LoginResult& result_);
    void GetFacebookInfo(const platform::SocialLogin::GraphResult& result_);
    static void ShowErrorPopup();
    void AskThen(int nQuestionID_, E_Type eType_);
    void ConnectDatabase(E_Type eType_);
    eng::Routine CoSaveToCloud();
    eng::Routine CoLoadFromCloud();
    void OnValueChanged(const platform::DatabaseListener::ValueEvent& event_);
    void ApplyLoadedRecord(const platform::RealtimeDatabase::Snapshot& snapshot_);
    void OnFailLoadCloudData();
    void ShowSuccessPopup();
    /// Lowers the database cover and leaves the working state; false when no operation was waiting.
    bool EndOperation();
    [[nodiscard]] std::chrono::steady_clock::time_point Deadline() const;

    E_Type _eType = E_Type::SAVE;
    bool _bWorking = false;
    std::string _strFBID;
    /// The user id and token the node reference was made with.
    std::string _strRefUserId;
    std::string _strRefToken;
    std::unique_ptr<platform::DatabaseListener> _databaseMyRef;
    /// The record a save wrote, until the listener reports the node holding it.
    std::string _strPendingSave;
};
