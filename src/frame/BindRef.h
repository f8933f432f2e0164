#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "frame/Debug.h"

#include <functional>
#include <source_location>
#include <type_traits>
#include <utility>

/// A callback that reaches a scene object or component through a weak reference: while the target
/// exists it calls `method_` on it (a member function of T, or any callable taking `T&` first, with
/// extra values captured by value); once the target is destroyed it does nothing but log one line
/// naming where it was bound. For every callback that can outlive its object: completions of waits
/// on the framework object, tweens, managers kept across scene loads, a reconnect.
///   AnimationPlayer::PlayMecanim(aniShow.Get(), "show", BindRef(this, &PopupReview::OnShown));
///   button->AddListener(BindRef(this, [nIndex](PopupShop& self_) { self_.OnBuy(nIndex); }));
/// Converts to any `std::function<void(Args...)>` the method accepts; what the method returns is dropped.
template <typename T, typename F>
[[nodiscard]] auto BindRef(T* target_, F method_,
                           std::source_location where_ = std::source_location::current()) {
    static_assert(std::is_base_of_v<eng::Object, T>, "BindRef holds scene objects and components only");
    return [target = eng::Ref<T>(target_), method = std::move(method_), where_](auto&&... args_) {
        if (T* self = target.Get()) {
            static_cast<void>(std::invoke(method, *self, std::forward<decltype(args_)>(args_)...));
            return;
        }
        Debug::Log(Debug::Message("a callback for a destroyed " + eng::TypeName(typeid(T)) + " was dropped",
                                  where_));
    };
}
