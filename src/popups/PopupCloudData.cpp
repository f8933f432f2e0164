/*
 * Moves the player's progress to and from a database node that belongs to the signed-in account.
 * Sign-in stores the account id and a display text, and Initialize reads both back to choose the
 * panel. A save or load starts with a question, and its OK button leads to ConnectDatabase, which
 * marks the operation as working, raises the cover and starts one of two routines. A load is
 * finished by its own read, a save by the listener reporting the same record back. Each ending
 * goes through EndOperation, which lets just the first one show a message.
 */
#include "popups/PopupCloudData.h"

#include "data/LocalDataManager.h"
#include "data/PlayerPrefsManager.h"
#include "data/Table_stringtableRow.h"
#include "data/UserInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "frame/BindRef.h"
#include "frame/Debug.h"
#include "frame/GameSettings.h"
#include "frame/MainThread.h"
#include "game/PixelManager.h"
#include "lobby/Lobby.h"
#include "lobby/PixelLobby.h"
#include "lobby/SkinLobby.h"
#include "lobby/TopGoodsUI.h"
#include "lobby/WorldMap.h"
#include "lobby/WorldMapDirection.h"
#include "popups/CoverManager.h"
#include "popups/PopupCommon.h"
#include "popups/PopupManager.h"
#include "services/CloudServiceSetup.h"
#include "sound/SoundManager.h"
#include "ui/CommonResource.h"
#include "ui/LocalizationText.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace {

using Row = Table_stringtableRow;
using Cover = CoverManager::E_Type;

void PlayButtonSound() {
    SoundManager::Instance()->sfx()->Play(E_SFX::button);
}

// The callbacks are both null, so OK and X do nothing but close the message. Returns null when the
// popup manager gives no popup.
PopupCommon* ShowMessage(int nTextID_) {
    auto* popup = PopupManager::Instance()->Show<PopupCommon>(E_Resource::PopupCommon);
    if (popup) {
        popup->Set(PopupCommon::E_Size::SMALL, PopupCommon::E_Button::OK, nullptr, nullptr)
            ->SetTextID(nTextID_);
    }
    return popup;
}

// Empty, non-numeric or out-of-range text counts as never synced: std::stoll throws for the last
// two, and the catch turns that into nullopt.
std::optional<std::time_t> StoredSyncTime() {
    const std::string stored = PlayerPrefsManager::GetString(PopupCloudData::LAST_SYNCED);
    if (stored.empty()) {
        return std::nullopt;
    }
    try {
        return static_cast<std::time_t>(std::stoll(stored));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Whether two JSON texts hold the same value (members in any order).
bool SameValue(const std::string& strLeft_, const std::string& strRight_) {
    // Parsing without exceptions yields a discarded value for bad text. The check on the left side
    // keeps two unreadable texts from counting as equal. For example, {"a":1,"b":2} matches
    // {"b":2,"a":1}, which a plain string comparison would miss.
    const nlohmann::json left = nlohmann::json::parse(strLeft_, nullptr, false);
    return !left.is_discarded() && left == nlohmann::json::parse(strRight_, nullptr, false);
}

} // namespace

// The listeners capture a bare this, which relies on the buttons being children of this popup, as
// the template builds them.
void PopupCloudData::NexoAwake() {
    buttonFacebook->AddListener([this] { OnClickFacebook(); });
    buttonSave->AddListener([this] { OnClickSave(); });
    buttonLoad->AddListener([this] { OnClickLoad(); });
    buttonClose->AddListener([this] { OnClickClose(); });
}

// Gives up the listener with the popup. An event already queued for the main thread is still
// harmless to it, because the queued call looks the popup up through its Ref first.
void PopupCloudData::NexoOnDestroy() {
    _databaseMyRef.reset();
}

void PopupCloudData::Show() {
    AnimatorPopup::Show();
    Initialize();
}

// Runs on each Show and again after a sign-in, so the panels follow what is stored at that moment.
void PopupCloudData::Initialize() {
    _strFBID = PlayerPrefsManager::GetString(PlayerPrefsManager::FB_ID);
    // An account whose token has expired (or was never kept on this machine) signs in again.
    const platform::SocialLogin& login = platform::SocialLogin::Instance();
    // The stored id must also be the id of the live login. If "A" is stored while "B" is logged
    // in, the sign-in panel shows.
    const bool bSignedIn = !_strFBID.empty() && login.IsLoggedIn() && login.UserId() == _strFBID;
    // goSignIn holds the panel for a signed-in player and goSingOut the one with the sign-in
    // button; exactly one of them is active.
    goSignIn->SetActive(bSignedIn);
    goSingOut->SetActive(!bSignedIn);
    textEmail->SetText(PlayerPrefsManager::GetString(PlayerPrefsManager::FB_EMAIL));
    ShowLastSynced();
}

std::string PopupCloudData::SyncMoment(std::time_t time_) {
    std::tm local{};
    localtime_r(&time_, &local);
    // The format needs 16 characters and a terminator for a four-digit year, so 32 bytes leave
    // room.
    char moment[32];
    std::strftime(moment, sizeof(moment), "%Y-%m-%d %H:%M", &local);
    return moment;
}

void PopupCloudData::ShowLastSynced() {
    if (const std::optional<std::time_t> time = StoredSyncTime()) {
        textLastSynced->SetStringTableID(Row::CLOUD_LAST_SYNCED, {SyncMoment(*time)});
    } else {
        textLastSynced->SetStringTableID(Row::CLOUD_NOT_SYNCED);
    }
}

void PopupCloudData::OnClickFacebook() {
    PlayButtonSound();
    // Raised before the routine starts, so that no second press can begin another sign-in.
    // AuthCallback lowers it on failure, GetFacebookInfo after a login.
    CoverManager::Instance()->ShowImmediately(Cover::FACEBOOK_LOGIN, true);
    StartRoutine(CoActivateFacebook());
}

// Works in two steps: the login, then a query for the account's details. The results are held in
// shared pointers that stay alive across the waits.
eng::Routine PopupCloudData::CoActivateFacebook() {
    platform::SocialLogin& login = platform::SocialLogin::Instance();
    if (!login.IsInitialized()) {
        login.Init(nullptr);
    }
    login.ActivateApp();
    auto result = std::make_shared<platform::SocialLogin::LoginResult>();
    std::vector<std::string> listPermission{"public_profile", "email"};
    co_await login.CoLogInWithReadPermissions(std::move(listPermission), result);
    AuthCallback(*result);
    // AuthCallback has already lowered the cover and shown the error, so there is nothing left to
    // do here.
    if (!login.IsLoggedIn()) {
        co_return;
    }
    auto graph = std::make_shared<platform::SocialLogin::GraphResult>();
    co_await login.CoGraphRequest(GRAPH_PATH, graph);
    GetFacebookInfo(*graph);
}

// Judges success by the login state and not by the error text, which is used just for the log. On
// success the cover stays up, because the details query follows.
void PopupCloudData::AuthCallback(const platform::SocialLogin::LoginResult& result_) {
    const platform::SocialLogin& login = platform::SocialLogin::Instance();
    if (!login.IsLoggedIn()) {
        Debug::Log("sign-in ended without a login: " + result_.strError);
        CoverManager::Instance()->Hide(Cover::FACEBOOK_LOGIN);
        ShowErrorPopup();
        return;
    }
    PlayerPrefsManager::SetString(PlayerPrefsManager::FB_ID, login.UserId());
}

void PopupCloudData::GetFacebookInfo(const platform::SocialLogin::GraphResult& result_) {
    // Lowered before the result is examined, so both the error path and the success path leave the
    // screen usable.
    CoverManager::Instance()->Hide(Cover::FACEBOOK_LOGIN);
    if (!result_.strError.empty()) {
        Debug::LogError("the account's details were not read: " + result_.strError);
        ShowErrorPopup();
        return;
    }
    // The email is preferred; a missing or empty one falls back to the name, and without either an
    // empty text is stored.
    const auto email = result_.dicResult.find("email");
    const auto name = result_.dicResult.find("name");
    std::string strEmail;
    if (email != result_.dicResult.end() && !email->second.empty()) {
        strEmail = email->second;
    } else if (name != result_.dicResult.end()) {
        strEmail = name->second;
    }
    PlayerPrefsManager::SetString(PlayerPrefsManager::FB_EMAIL, strEmail);
    // Reads the id and text just stored and switches to the signed-in panel.
    Initialize();
}

void PopupCloudData::ShowErrorPopup() {
    (void)ShowMessage(Row::LOGIN_FAILED);
}

void PopupCloudData::OnClickSave() {
    PlayButtonSound();
    AskThen(Row::CLOUD_SAVE_QUESTION, E_Type::SAVE);
}

void PopupCloudData::OnClickLoad() {
    PlayButtonSound();
    AskThen(Row::CLOUD_LOAD_QUESTION, E_Type::LOAD);
}

// Cancel and X get null callbacks and simply close the question. OK goes through BindRef with the
// chosen mode, so the operation starts after the question has closed.
void PopupCloudData::AskThen(int nQuestionID_, E_Type eType_) {
    auto* popup = PopupManager::Instance()->Show<PopupCommon>(E_Resource::PopupCommon);
    if (!popup) {
        return;
    }
    popup
        ->Set(PopupCommon::E_Size::SMALL, PopupCommon::E_Button::CANCEL_OK, nullptr,
              BindRef(this, [eType_](PopupCloudData& self_) { self_.ConnectDatabase(eType_); }), nullptr)
        ->SetTextID(nQuestionID_);
}

void PopupCloudData::OnClickClose() {
    PlayButtonSound();
    Hide();
}

void PopupCloudData::ConnectDatabase(E_Type eType_) {
    // The mode and the working flag are set before the listener is attached, since OnValueChanged
    // ignores events unless both say that a save is waiting.
    _eType = eType_;
    _bWorking = true;
    CoverManager::Instance()->ShowImmediately(Cover::FIREBASE_DATABASE, true);
    const platform::SocialLogin& login = platform::SocialLogin::Instance();
    // The first operation attaches the listener and later ones reuse it, together with the user id
    // and token recorded here.
    if (!_databaseMyRef) {
        _strRefUserId = _strFBID;
        _strRefToken = login.AccessToken();
        const eng::Ref<PopupCloudData> self(this);
        _databaseMyRef = platform::RealtimeDatabase::Instance().ListenValueChanged(
            _strRefUserId, _strRefToken, [self](const platform::DatabaseListener::ValueEvent& event_) {
                // The event is copied and handed to the main thread, where the popup and its UI
                // may be touched. The Ref gives null if the popup is gone by then, and the event
                // is dropped.
                MainThread::AddThread([self, event_] {
                    if (PopupCloudData* popup = self.Get()) {
                        popup->OnValueChanged(event_);
                    }
                });
            });
    }
    StartRoutine(eType_ == E_Type::LOAD ? CoLoadFromCloud() : CoSaveToCloud());
}

std::chrono::steady_clock::time_point PopupCloudData::Deadline() const {
    const int seconds = GameSettings::Instance()->GetPositiveInt(
        CloudServiceSetup::REQUEST_TIME_LIMIT_SETTING, CloudServiceSetup::DEFAULT_REQUEST_TIME_LIMIT_SECONDS);
    return std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
}

eng::Routine PopupCloudData::CoSaveToCloud() {
    // Taken before the write, so writing and confirming share one limit. With a limit of 10
    // seconds, a write that takes 7 leaves 3 for the confirmation.
    const auto deadline = Deadline();
    // Stored before the write is sent, because the listener may report the new value before the
    // write itself is answered.
    _strPendingSave = UserData::FromUserInfo(*UserInfo::Instance()).ToJson();
    auto written = std::make_shared<platform::RealtimeDatabase::Snapshot>();
    co_await platform::RealtimeDatabase::Instance().CoSetRawJson(_strRefUserId, _strRefToken, _strPendingSave,
                                                                 written);
    if (!written->strError.empty()) {
        Debug::LogError("the progress was not saved: " + written->strError);
        // Has no effect if the listener has already confirmed the save, as EndOperation then finds
        // nothing waiting.
        OnFailLoadCloudData();
        co_return;
    }
    // The listener reports the node holding the record; a save it never confirms has failed.
    // Named, not a temporary of the co_await: GCC 12 destroys such a temporary's captures twice.
    const eng::WaitUntil confirmed{
        [this, deadline] { return !_bWorking || std::chrono::steady_clock::now() >= deadline; }};
    co_await confirmed;
    // Still working after the wait means that the deadline ended it, not the listener.
    if (_bWorking) {
        Debug::LogError("the save was not confirmed in time");
        OnFailLoadCloudData();
    }
}

eng::Routine PopupCloudData::CoLoadFromCloud() {
    auto snapshot = std::make_shared<platform::RealtimeDatabase::Snapshot>();
    co_await platform::RealtimeDatabase::Instance().CoGetValue(_strRefUserId, _strRefToken, snapshot);
    ApplyLoadedRecord(*snapshot);
}

void PopupCloudData::OnValueChanged(const platform::DatabaseListener::ValueEvent& event_) {
    if (!_bWorking || _eType != E_Type::SAVE) {
        return; // a load is answered by its own read; a value while idle is another device's
    }
    if (!event_.strError.empty()) {
        Debug::LogError("the database reported an error: " + event_.strError);
        OnFailLoadCloudData();
        return;
    }
    // A value that differs, such as the node's content from before the write, does not end the
    // wait; a later event may still match.
    if (SameValue(event_.strRawJson, _strPendingSave)) {
        ShowSuccessPopup();
    }
}

// Checks run in order and the first problem found is returned. The level must be at least 1
// because ApplyLoadedRecord passes lv - 1 on as the cleared level.
std::string PopupCloudData::ProblemOf(const UserData& data_, int nSkinCount_) {
    if (data_.lv < 1) {
        return "the level is below 1";
    }
    if (data_.coin < 0 || data_.sec < 0 || data_.cbs < 0) {
        return "coins, section or bonus stage below 0";
    }
    if (!data_.skin.Owns(0)) {
        return "the plain skin 0 is not owned";
    }
    if (!data_.skin.Owns(data_.skin.currentSkin)) {
        return "the skin in use is not owned";
    }
    for (const int skin : data_.skin.skinList) {
        // With 10 skins, ids 0 to 9 pass and 10 is refused.
        if (skin < 0 || skin >= nSkinCount_) {
            return "a skin that does not exist: " + std::to_string(skin);
        }
    }
    return {};
}

void PopupCloudData::ApplyLoadedRecord(const platform::RealtimeDatabase::Snapshot& snapshot_) {
    // The database answers "null" for a node that holds nothing, so that text means no record and
    // not a bad one.
    if (!snapshot_.strError.empty() || snapshot_.strRawJson == "null") {
        Debug::LogError("nothing was loaded: " +
                        (snapshot_.strError.empty() ? std::string("no record stored") : snapshot_.strError));
        OnFailLoadCloudData();
        return;
    }
    // All checks come before the first change, so a refused record leaves the player's progress as
    // it was.
    const std::optional<UserData> data = UserData::FromJson(snapshot_.strRawJson);
    const int nSkinCount = static_cast<int>(CommonResource::Instance()->arrButtonSkin.size());
    const std::string problem = data ? ProblemOf(*data, nSkinCount) : "not a progress record";
    if (!problem.empty()) {
        Debug::LogError("the loaded record is not applied: " + problem);
        OnFailLoadCloudData();
        return;
    }
    UserInfo* user = UserInfo::Instance();
    TopGoodsUI::Instance()->SetCoin(data->coin);
    user->SetCurrentSection(data->sec);
    // Written at once: a crash before the next skin change would otherwise lose it.
    user->SetButtonSkin(data->skin);
    // The skin in use is known to be among the owned ones, since ProblemOf has checked it.
    user->ChangeSkin(data->skin.currentSkin);
    // Null when there is no lobby; the progress is then applied without redrawing any screen.
    Lobby* lobby = Lobby::HasInstance() ? Lobby::Instance() : nullptr;
    if (user->currentLevel() != data->lv) {
        user->SetClearedBonusStage(data->cbs);
        LocalDataManager* records = LocalDataManager::Instance();
        // Removes the saved picture state of the level being left. The name comes from the current
        // level, so this must run before the level changes.
        records->Delete(records->GetPath(PixelManager::GetSaveName(user->currentLevel())));
        // The record holds the level to play, while this call takes the last one cleared: lv 8
        // becomes 7, and lv 1 becomes 0.
        user->SetClearLevel(data->lv - 1);
        if (lobby) {
            WorldMap* map = lobby->worldMap.Get();
            map->pixelLobby->Refresh();
            map->pixelLobby->Hide();
            map->SetData();
            map->CreateCurrentTexture();
            map->worldMapDirection->SetButtonShow();
        }
    }
    if (lobby) {
        // Outside the level check, because the skins can differ even when the level is the same.
        lobby->ScreenOf(E_Place::SKIN)->GetComponent<SkinLobby>()->Refresh();
    }
    ShowSuccessPopup();
}

// Makes the first ending win. If a save has timed out, a late confirmation gets false here and
// shows no second message.
bool PopupCloudData::EndOperation() {
    if (!_bWorking) {
        return false;
    }
    _bWorking = false;
    _strPendingSave.clear();
    CoverManager::Instance()->Hide(Cover::FIREBASE_DATABASE);
    return true;
}

void PopupCloudData::OnFailLoadCloudData() {
    if (EndOperation()) {
        (void)ShowMessage(Row::CLOUD_FAILED);
    }
}

void PopupCloudData::ShowSuccessPopup() {
    if (!EndOperation()) {
        return;
    }
    // Written as decimal seconds, the form StoredSyncTime parses, and before ShowLastSynced, which
    // reads it back.
    PlayerPrefsManager::SetString(LAST_SYNCED, std::to_string(std::time(nullptr)));
    ShowLastSynced();
    (void)ShowMessage(_eType == E_Type::SAVE ? Row::CLOUD_SAVE_DONE : Row::CLOUD_LOAD_DONE);
}
