#pragma once

/// Binds the services' requests (cover, message popup) to the popups folder's cover and common popup.
/// Music and analytics stay unbound until their services exist.
class ServiceScreensBinding {
public:
    static void Bind();
};
