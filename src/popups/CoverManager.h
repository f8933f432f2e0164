#pragma once

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "frame/SingletonForSceneObject.h"

#include <array>
#include <random>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace eng {
class Image;
class SceneObject;
} // namespace eng

/// The input cover: a full-screen canvas that swallows every press and the back key while any part of
/// the game waits (an animation, the store, an advertisement, the network). It is held by reasons, each
/// at most once, and goes down when the last reason is lowered. Its loading picture's nine cells take a
/// random colour every half second while it shows.
class CoverManager : public SingletonForSceneObject<CoverManager> {
public:
    /// The reasons that hold the cover.
    enum class E_Type {
        POPUP_ANIMATION = 0,
        PURCHASE_INITIALIZE = 1,
        IN_APP_PURCHASE = 2,
        IN_APP_PURCHASE_CONSUME = 3,
        AD = 4,
        DECREASE_HEART = 5,
        CLEAR_GROUP = 6,
        CLEAR_AWESOME = 7,
        PLAY_NEXT_STAGE = 8,
        TUTORIAL = 9,
        FACEBOOK_LOGIN = 10,
        FIREBASE_DATABASE = 11,
    };

    static constexpr float DEFAULT_DELAY_SECONDS = 0.5f;
    /// Seconds between two recolourings of the loading picture.
    static constexpr float RECOLOR_SECONDS = 0.5f;

    // Set in the template.
    std::array<eng::Ref<eng::Image>, 9> arrImage;
    eng::Ref<eng::SceneObject> goBlackBg;
    eng::Ref<eng::SceneObject> goIcon;

    /// Adds the reason, raises the cover with its dimming, then shows or hides the loading picture.
    template <typename E> void ShowImmediately(E enum_, bool bImageOn_ = true) {
        ShowImmediatelyFor(KeyOf(enum_), bImageOn_);
    }
    /// Adds the reason and raises the cover with the picture hidden; after the delay, if the reason
    /// still holds the cover, shows or hides the picture as asked.
    template <typename E>
    void ShowDelay(E enum_, bool bImageOn_ = true, float nDelaySeconds_ = DEFAULT_DELAY_SECONDS) {
        ShowDelayFor(KeyOf(enum_), bImageOn_, nDelaySeconds_);
    }
    /// Adds the reason (if absent), raises the cover with its dimming, picture hidden.
    template <typename E> void ShowWithImageAndAddDic(E enum_) { ShowWithImageAndAddDicFor(KeyOf(enum_)); }
    /// Lowers a reason; the cover goes down when none is left. A reason that does not hold it changes
    /// nothing.
    template <typename E> void Hide(E enum_) { HideFor(KeyOf(enum_)); }
    /// Whether the reason holds the cover now.
    template <typename E> [[nodiscard]] bool IsHeldBy(E enum_) const { return Holds(KeyOf(enum_)); }

    /// Shows or hides the loading picture; while it shows, its cells are recoloured.
    void SetShowImage(bool bShow_);
    /// Drops every reason and takes the cover down.
    void HideAll();
    /// Whether the cover is up.
    [[nodiscard]] bool IsShowInHierarchy() const;
    /// How many reasons hold the cover.
    [[nodiscard]] int reasonCount() const { return static_cast<int>(_listCallee.size()); }

    void NexoAwake() override;

private:
    /// A reason of any enumeration: its type and value.
    struct Key {
        std::type_index type;
        int value;
        bool operator==(const Key&) const = default;
    };
    template <typename E> [[nodiscard]] static Key KeyOf(E enum_) {
        static_assert(std::is_enum_v<E>, "the cover is held by enumeration values");
        return Key{typeid(E), static_cast<int>(enum_)};
    }

    void ShowImmediatelyFor(Key key_, bool bImageOn_);
    void ShowDelayFor(Key key_, bool bImageOn_, float nDelaySeconds_);
    void ShowWithImageAndAddDicFor(Key key_);
    void HideFor(Key key_);
    [[nodiscard]] bool Holds(const Key& key_) const;
    void Add(const Key& key_);
    void Raise();
    eng::Routine CoShowImageAfter(Key key_, bool bImageOn_, float nDelaySeconds_);
    eng::Routine CoRecolor();
    void Recolor();

    std::vector<Key> _listCallee;
    eng::RoutineHandle _recolorRoutine;
    std::mt19937 _random{std::random_device{}()};
};
