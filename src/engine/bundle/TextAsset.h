#pragma once

#include <memory>
#include <string>

namespace eng {

/// A text asset loaded from a content bundle. Shared by whoever holds it; the bundle's Unload(true)
/// unloads it, after which its text is empty.
class TextAsset {
public:
    /// An asset named by its full path in the bundle.
    TextAsset(std::string name, std::string text) : _name(std::move(name)), _text(std::move(text)) {}

    /// Full path of the asset in its bundle.
    [[nodiscard]] const std::string& Name() const { return _name; }
    /// The content (bytes unchanged); empty once unloaded.
    [[nodiscard]] const std::string& Text() const { return _text; }
    /// False once the bundle unloaded its objects.
    [[nodiscard]] bool IsLoaded() const { return _loaded; }
    /// Frees the content.
    void Unload();

private:
    std::string _name;
    std::string _text;
    bool _loaded = true;
};

using TextAssetPtr = std::shared_ptr<TextAsset>;

} // namespace eng
