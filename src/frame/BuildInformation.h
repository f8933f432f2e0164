#pragma once

#include <array>

/// What describes each application built from this code (one here). At run time only the first bundle
/// identifier is read, and that comes from the settings file ("app.packageId") so that it is set in one
/// place; the rest is kept for the build tools.
struct BuildInformation {
    struct Entry {
        const char* displayName;
        const char* projectName;
        const char* iconName;
        const char* signingKeyAlias;
    };
    static constexpr std::array<Entry, 1> APPLICATIONS{{{"Glintra", "Glintra", "icon_glintra", "glintra"}}};
};
