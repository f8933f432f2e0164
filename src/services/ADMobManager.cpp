/*
 * Runs rewarded and interstitial advertisements one show at a time. PrepareShow gives each show a
 * number, stores its callbacks, raises the cover and mutes the music; the unit's answers carry
 * that number, pass through the MainThread queue and are dropped if a newer show or a reset has
 * raised it since. An accepted answer first lowers the cover and restores the music, then goes on
 * to the stored callback or the failure message. Initialize must run first, because it creates the
 * units from the settings.
 */
#include "services/ADMobManager.h"

#include "data/Table_stringtableRow.h"
#include "frame/Debug.h"
#include "frame/GameSettings.h"
#include "frame/MainThread.h"
#include "frame/ResetRegistry.h"
#include "services/ServiceScreens.h"

void ADMobManager::Initialize() {
    ResetRegistry::Instance()->Add("ADMobManager", [] { ADMobManager::Instance()->Reset(); });
    const auto countOf = [](const char* szKey_) {
        return static_cast<int>(GameSettings::Instance()->GetStringList(szKey_).size());
    };
    // One unit is made per id in the settings, so the lengths of the lists there decide how many
    // units exist.
    SetList(_arrInterstitialAD, countOf("ads.interstitialUnitIds"),
            [this](int nIndex_) { return GetInterstitialAdUnitID(nIndex_); });
    SetList(_arrRewardAD, countOf("ads.rewardUnitIds"),
            [this](int nIndex_) { return GetRewardAdUnitID(nIndex_); });
    Debug::Log("ads: " + std::to_string(_arrInterstitialAD.size()) + " interstitial, " +
               std::to_string(_arrRewardAD.size()) + " rewarded unit(s)");
}

template <typename T>
void ADMobManager::SetList(std::vector<std::unique_ptr<T>>& arr_, int nMakeCount_,
                           const DelegateGetUnitID& getID_) {
    // The old units are destroyed first, so calling this again replaces the list instead of adding
    // to it.
    arr_.clear();
    for (int nIndex = 0; nIndex < nMakeCount_; ++nIndex) {
        arr_.push_back(std::make_unique<T>());
        arr_.back()->SetAdUnitID(getID_(nIndex));
    }
}

std::string ADMobManager::UnitIdAt(const char* szKey_, int nIndex_) {
    const std::vector<std::string> listId = GameSettings::Instance()->GetStringList(szKey_);
    // An index outside the list gives an empty id instead of reading past the end.
    return nIndex_ >= 0 && nIndex_ < static_cast<int>(listId.size()) ? listId[nIndex_] : std::string();
}

std::string ADMobManager::GetBannerAdUnitID(int nIndex_) const {
    return UnitIdAt("ads.bannerUnitIds", nIndex_);
}

std::string ADMobManager::GetInterstitialAdUnitID(int nIndex_) const {
    return UnitIdAt("ads.interstitialUnitIds", nIndex_);
}

std::string ADMobManager::GetRewardAdUnitID(int nIndex_) const {
    return UnitIdAt("ads.rewardUnitIds", nIndex_);
}

RewardAD* ADMobManager::rewardUnit(int nIndex_) const {
    return nIndex_ >= 0 && nIndex_ < rewardUnitCount() ? _arrRewardAD[nIndex_].get() : nullptr;
}

InterstitialAD* ADMobManager::interstitialUnit(int nIndex_) const {
    return nIndex_ >= 0 && nIndex_ < interstitialUnitCount() ? _arrInterstitialAD[nIndex_].get() : nullptr;
}

void ADMobManager::ShowRewardAD(int nIndex_, Action onRewarded_, Action onClosed_, Action onFailed_) {
    PrepareShow(std::move(onRewarded_), std::move(onClosed_), std::move(onFailed_));
    RewardAD* unit = rewardUnit(nIndex_);
    if (!unit) {
        Debug::LogError("no rewarded unit " + std::to_string(nIndex_));
        // A missing unit takes the same path as a failed advertisement, so the cover raised by
        // PrepareShow comes down again and the player sees the message.
        OnFailed(_nShow);
        return;
    }
    // The lambdas need the number as it is now; reading _nShow when they run would make every late
    // answer look current.
    const int nShow = _nShow;
    unit->ShowAD([this, nShow] { OnRewarded(nShow); }, [this, nShow] { OnFailed(nShow); },
                 [this, nShow] { OnClosed(nShow); });
}

void ADMobManager::ShowInterstitialAD(int nIndex_, Action onClosed_, Action onFailed_) {
    PrepareShow({}, std::move(onClosed_), std::move(onFailed_));
    InterstitialAD* unit = interstitialUnit(nIndex_);
    if (!unit) {
        Debug::LogError("no interstitial unit " + std::to_string(nIndex_));
        OnFailed(_nShow);
        return;
    }
    const int nShow = _nShow;
    unit->ShowAD([this, nShow] { OnFailed(nShow); }, [this, nShow] { OnClosed(nShow); });
}

void ADMobManager::ShowRewardADAt(E_RewardPlace ePlace_, Action onRewarded_) {
    ShowRewardAD(0, std::move(onRewarded_));
    // The event is logged for each request, whether or not the advertisement then appears.
    ServiceScreens::Instance()->LogEvent(AD_EVENT, {{AD_EVENT_PARAMETER, PlaceName(ePlace_)}});
}

bool ADMobManager::IsInterstitialTurn(int nClearedLevel_, int nSection_) {
    // Only the last digit of the level counts: 13 gives 3 and is a turn, 10 gives 0 and is not.
    // Section 0 has no turns at all.
    const int nInSection = nClearedLevel_ % 10;
    return nSection_ > 0 && (nInSection == 3 || nInSection == 6 || nInSection == 9);
}

std::string ADMobManager::PlaceName(E_RewardPlace ePlace_) {
    switch (ePlace_) {
    case E_RewardPlace::START_BALLOON:
        return "start_balloon";
    case E_RewardPlace::PIXEL_RECEIVER:
        return "pixel_receiver";
    case E_RewardPlace::POPUP_GAME_FAIL:
        return "popup_game_fail";
    case E_RewardPlace::NEXT_SECTION:
        return "next_section";
    case E_RewardPlace::POPUP_LACK:
        return "popup_lack";
    case E_RewardPlace::SHOP:
        return "shop";
    case E_RewardPlace::POPUP_SHOWER_GAME_CLEAR:
        return "popup_shower_game_clear";
    case E_RewardPlace::NONE:
        break;
    }
    return {};
}

void ADMobManager::PrepareShow(Action onRewarded_, Action onClosed_, Action onFailed_) {
    // Raising the number makes answers to the previous show stale before its callbacks are
    // replaced.
    ++_nShow;
    _onRewarded = std::move(onRewarded_);
    _onClosed = std::move(onClosed_);
    _onFailed = std::move(onFailed_);
    ServiceScreens* screens = ServiceScreens::Instance();
    screens->RaiseCover(ServiceScreens::E_Cover::AD, 0.0f);
    // The music's state is read only when no show is running. During a show it may be muted by
    // this class, and reading it then would leave the music silent afterwards.
    if (!_bWatching) {
        _bBgmMuteAtPlayAD = screens->IsMusicMuted();
    }
    _bWatching = true;
    if (!_bBgmMuteAtPlayAD) {
        screens->SetMusicMuted(true);
    }
}

void ADMobManager::OnRewarded(int nShow_) {
    // Only the number is captured, and the manager is looked up when the queued call runs.
    MainThread::AddThread([nShow_] { ADMobManager::Instance()->OnRewardedMain(nShow_); });
}

void ADMobManager::OnClosed(int nShow_) {
    MainThread::AddThread([nShow_] { ADMobManager::Instance()->OnClosedMain(nShow_); });
}

void ADMobManager::OnFailed(int nShow_) {
    MainThread::AddThread([nShow_] { ADMobManager::Instance()->OnFailedMain(nShow_); });
}

void ADMobManager::OnRewardedMain(int nShow_) {
    if (nShow_ != _nShow) {
        return;
    }
    // A close may follow the reward under the same number. Both callbacks then run, and the second
    // pass through here leaves the music alone because _bWatching is already false.
    ExecuteAfterWatchAD();
    RunOnce(_onRewarded);
}

void ADMobManager::OnClosedMain(int nShow_) {
    if (nShow_ != _nShow) {
        return;
    }
    ExecuteAfterWatchAD();
    RunOnce(_onClosed);
}

void ADMobManager::OnFailedMain(int nShow_) {
    if (nShow_ != _nShow) {
        return;
    }
    ExecuteAfterWatchAD();
    // The close callback is handed to the message, so the caller goes on only when the message
    // runs it.
    ServiceScreens::Instance()->ShowMessage(Table_stringtableRow::AD_NOT_READY,
                                            [] { RunOnce(ADMobManager::Instance()->_onClosed); });
}

void ADMobManager::RunOnce(Action& callback_) {
    // The slot is emptied before the call, so an action runs once at most, and one that starts a
    // new show can store its own callbacks without losing them here.
    Action action = std::exchange(callback_, {});
    if (action) {
        action();
    }
}

void ADMobManager::ExecuteAfterWatchAD() {
    ServiceScreens* screens = ServiceScreens::Instance();
    screens->LowerCover(ServiceScreens::E_Cover::AD);
    // Music the player had already muted stays muted.
    if (_bWatching && !_bBgmMuteAtPlayAD) {
        screens->SetMusicMuted(false);
    }
    _bWatching = false;
}

void ADMobManager::Reset() {
    // Answers still waiting in the queue become stale, so none of them acts after the reset.
    ++_nShow;
    _arrInterstitialAD.clear();
    _arrRewardAD.clear();
    _onRewarded = {};
    _onClosed = {};
    _onFailed = {};
    // A show cut short by the reset would otherwise leave the cover up and the music muted.
    if (_bWatching) {
        ExecuteAfterWatchAD();
    }
}
