#pragma once

namespace eng {
class Transform;
}
class ToastMessage;

/// The toast's canvas, over the cover: a dark rounded plate near the bottom with one line of light text.
class ToastMessageView {
public:
    static constexpr int SORTING_ORDER = 970;

    static ToastMessage* Build(eng::Transform* parent_);
};
