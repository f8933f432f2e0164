#pragma once

/// Scratch flag a bundle record shares with the dependency loads it starts: each load says whether its
/// bundle was already being opened by another request when it began.
struct DependencyAssetBundleLoadState {
    bool isLoading = false;
};
