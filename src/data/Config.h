#pragma once

#include "data/JsonManager.h"
#include "frame/Debug.h"
#include "frame/SingletonForSceneObject.h"

#include <optional>
#include <string>

/// Base of a configuration object filled from a JSON text asset of the data bundles. A derived T reads
/// its own fields in `ParseJson`, leaving those the text does not name unchanged.
template <typename T> class Config : public SingletonForSceneObject<T> {
public:
    /// Empties the object, then reads the named asset (its bundle and that bundle's dependencies opened
    /// when needed) and parses it; a missing asset is logged and leaves the object empty.
    void Load(const std::string& strJsonName_) {
        Clear();
        const std::optional<std::string> text = JsonManager::Instance()->LoadText(strJsonName_, true);
        if (!text) {
            Debug::LogError("Config.Load() GetAssetFromAssetBundle " + strJsonName_ + " is null");
            return;
        }
        ParseJson(*text);
    }

    /// Fills the fields from a JSON text.
    virtual void ParseJson(const std::string& strConfig_) = 0;
    /// Empties the fields; nothing here.
    virtual void Clear() {}
};
