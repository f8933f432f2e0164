#pragma once

#include "engine/core/Ref.h"
#include "popups/AnimatorPopup.h"

namespace eng {
class Button;
}

/// The tile game's fail and pause popups: home goes back to the picture screen without a win, retry spends
/// a heart and replays the same group, and closing either continues the game or goes home, as
/// `_bContinue` says. The goods bar is attached while the popup shows.
class PopupRetryBase : public AnimatorPopup {
public:
    /// True once the rewarded advertisement has bought a continue in this play (the fail popup's offer is
    /// then dimmed). Cleared when a retry spends a heart and when the play is left (won, or home), so the
    /// next play from the picture screen offers it again. Kept for the run, never saved.
    static inline bool isShowContinueAD = false;

    // Set in the template.
    eng::Ref<eng::Button> buttonHome;
    eng::Ref<eng::Button> buttonRetry;

    void NexoAwake() override;
    void Show() override;
    /// Continues the game or goes home, then closes; the back key comes here too.
    void Hide() override;
    /// Spends a heart and restarts the group; without a heart, opens the lack popup for hearts, whose
    /// rewarded heart comes back here.
    void ExecuteRetry();

    [[nodiscard]] bool isContinue() const { return _bContinue; }

protected:
    /// What closing with `_bContinue` set does.
    virtual void ExecuteContinue() {}

    bool _bContinue = false;

private:
    void OnClickHome();
    void OnRetryHeartPlayed();
    /// Detaches the goods bar and runs the animated close, without the continue or home step.
    void Close();
};
