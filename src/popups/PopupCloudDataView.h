#pragma once

#include "frame/ObjectTemplate.h"

/// The cloud-save popup's template: the title, a cloud, and two panels in one frame: signed out (why
/// to sign in, the sign-in button) and signed in (the account, when it last synced, save and load).
class PopupCloudDataView {
public:
    [[nodiscard]] static ObjectTemplate Template();
};
