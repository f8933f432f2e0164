/*
 * Fetches a text asset through the installed source, copies out its text and releases the asset by
 * name.
 */
#include "data/JsonManager.h"

void JsonManager::SetTextAssetSource(TextAssetSource source_, TextAssetRelease release_) {
    _source = std::move(source_);
    _release = std::move(release_);
}

std::optional<std::string> JsonManager::LoadText(const std::string& strAssetName_,
                                                 bool bLoadWithDependencies_) {
    if (!_source) {
        Debug::LogError("no text-asset source is installed to read " + strAssetName_);
        return std::nullopt;
    }
    const eng::TextAssetPtr asset = _source(strAssetName_, bLoadWithDependencies_);
    if (!asset || !asset->IsLoaded()) {
        return std::nullopt;
    }
    // The text gets its own string before the release, so the result does not depend on the asset
    // staying loaded.
    std::optional<std::string> text = asset->Text();
    if (_release) {
        _release(strAssetName_);
    }
    return text;
}
