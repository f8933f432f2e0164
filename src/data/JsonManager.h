#pragma once

#include "engine/bundle/TextAsset.h"
#include "frame/Debug.h"
#include "frame/Singleton.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

/// Reads JSON text assets of the data content bundles into game types (through nlohmann-json's
/// `from_json` of the type). The bundles are reached through a text-asset source that the content side
/// installs at boot.
class JsonManager : public Singleton<JsonManager> {
public:
    /// Address shown with a parse error, where the text can be checked.
    static constexpr const char* JSON_CHECKER_URL = "https://jsonlint.com/";

    /// The data bundles' text asset of that name, its bundle opened synchronously when needed (with that
    /// bundle's dependencies when asked); null when no bundle holds it.
    using TextAssetSource =
        std::function<eng::TextAssetPtr(const std::string& strAssetName_, bool bLoadWithDependencies_)>;
    /// Releases a text asset the source handed out, once it has been read.
    using TextAssetRelease = std::function<void(const std::string& strAssetName_)>;

    /// Installs the source of text assets (the content side does this at boot; empty functions remove it).
    void SetTextAssetSource(TextAssetSource source_, TextAssetRelease release_);
    [[nodiscard]] bool HasTextAssetSource() const { return static_cast<bool>(_source); }

    /// The named JSON asset read into a new T; nothing (logged) when the asset is missing or the text
    /// does not parse into a T.
    template <typename T> [[nodiscard]] std::optional<T> Load(const std::string& strAssetName_) {
        const std::optional<std::string> text = LoadText(strAssetName_, false);
        if (!text) {
            Debug::LogError(strAssetName_ + " json is null");
            return std::nullopt;
        }
        try {
            return nlohmann::json::parse(*text).get<T>();
        } catch (const nlohmann::json::exception&) {
            Debug::LogError(strAssetName_ + ".json  Parse error" + "[" + JSON_CHECKER_URL + "]");
            return std::nullopt;
        }
    }

    /// The text of the named asset, which is released at once; nothing when no bundle holds it or no
    /// source is installed (logged).
    [[nodiscard]] std::optional<std::string> LoadText(const std::string& strAssetName_,
                                                      bool bLoadWithDependencies_);

private:
    TextAssetSource _source;
    TextAssetRelease _release;
};
