#pragma once

/// Binds the services' requests to the popups folder's cover and common popup and to the music player.
/// Analytics stays unbound until its service exists.
class ServiceScreensBinding {
public:
    static void Bind();
};
