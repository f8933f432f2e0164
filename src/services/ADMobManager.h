#pragma once

#include "frame/Singleton.h"
#include "services/InterstitialAD.h"
#include "services/RewardAD.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

/// Shows rewarded and interstitial ads for the screens that offer them: one unit per configured unit id
/// (`ads.interstitialUnitIds`, `ads.rewardUnitIds`), each loading its next ad ahead. While an ad runs the
/// cover holds input and the music is muted; the network's answers are moved to the main thread and end
/// in the caller's callbacks, each run at most once. One ad at a time: a new show replaces the callbacks.
class ADMobManager : public Singleton<ADMobManager> {
public:
    using Action = std::function<void()>;
    using DelegateGetUnitID = std::function<std::string(int)>;

    /// The places that offer a rewarded ad; each logs the "AD" event with its name when tapped.
    enum class E_RewardPlace {
        NONE = 0,
        START_BALLOON = 1,
        PIXEL_RECEIVER = 2,
        POPUP_GAME_FAIL = 3,
        NEXT_SECTION = 4,
        POPUP_LACK = 5,
        SHOP = 6,
        POPUP_SHOWER_GAME_CLEAR = 7,
    };
    static constexpr const char* AD_EVENT = "AD";
    static constexpr const char* AD_EVENT_PARAMETER = "reward";

    /// Makes the units from the settings' id lists; each starts loading its first ad. Again after a
    /// reconnect: the units are made anew.
    void Initialize();
    void ShowRewardAD(int nIndex_, Action onRewarded_, Action onClosed_ = {}, Action onFailed_ = {});
    void ShowInterstitialAD(int nIndex_, Action onClosed_, Action onFailed_);
    /// What a screen's ad button does: the "AD" event naming the place, then rewarded unit 0 with only
    /// the reward callback.
    void ShowRewardADAt(E_RewardPlace ePlace_, Action onRewarded_);
    /// Whether closing the picture screen after `nClearedLevel_` cleared levels in section `nSection_`
    /// shows an interstitial: every third level of a section (3, 6, 9), never in the first section.
    [[nodiscard]] static bool IsInterstitialTurn(int nClearedLevel_, int nSection_);
    [[nodiscard]] static std::string PlaceName(E_RewardPlace ePlace_);

    [[nodiscard]] std::string GetBannerAdUnitID(int nIndex_) const;
    [[nodiscard]] std::string GetInterstitialAdUnitID(int nIndex_) const;
    [[nodiscard]] std::string GetRewardAdUnitID(int nIndex_) const;
    /// Lowers the cover and gives the music back; a second run for the same ad changes nothing.
    void ExecuteAfterWatchAD();
    /// Drops the units and every pending callback (the reconnect).
    void Reset();

    [[nodiscard]] int rewardUnitCount() const { return static_cast<int>(_arrRewardAD.size()); }
    [[nodiscard]] int interstitialUnitCount() const { return static_cast<int>(_arrInterstitialAD.size()); }
    [[nodiscard]] RewardAD* rewardUnit(int nIndex_) const;
    [[nodiscard]] InterstitialAD* interstitialUnit(int nIndex_) const;

private:
    template <typename T>
    static void SetList(std::vector<std::unique_ptr<T>>& arr_, int nMakeCount_,
                        const DelegateGetUnitID& getID_);
    [[nodiscard]] static std::string UnitIdAt(const char* szKey_, int nIndex_);
    /// Cover and mute for the ad about to show.
    void PrepareShow(Action onRewarded_, Action onClosed_, Action onFailed_);
    /// Any thread: each only posts its main-thread half, tagged with the show it belongs to.
    void OnRewarded(int nShow_);
    void OnClosed(int nShow_);
    void OnFailed(int nShow_);
    /// Main thread: an answer of an earlier show (replaced, or from before a reset) does nothing.
    void OnRewardedMain(int nShow_);
    void OnClosedMain(int nShow_);
    void OnFailedMain(int nShow_);
    static void RunOnce(Action& callback_);

    Action _onRewarded;
    Action _onClosed;
    Action _onFailed;
    bool _bBgmMuteAtPlayAD = false;
    bool _bWatching = false;
    /// Numbers the shows; a reset moves it on too.
    int _nShow = 0;
    std::vector<std::unique_ptr<InterstitialAD>> _arrInterstitialAD;
    std::vector<std::unique_ptr<RewardAD>> _arrRewardAD;
};
