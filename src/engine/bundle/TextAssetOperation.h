#pragma once

#include "engine/bundle/TextAsset.h"
#include "engine/core/AsyncOperation.h"

#include <string>

namespace eng {

/// An asynchronous load of a text asset from a bundle. `asset` and `error` are written before the
/// operation finishes: read them only once IsDone() is true.
class TextAssetOperation : public AsyncOperation {
public:
    /// The asset; null when the load failed.
    TextAssetPtr asset;
    /// Why the load failed; empty on success.
    std::string error;
};

using TextAssetOperationPtr = std::shared_ptr<TextAssetOperation>;

} // namespace eng
