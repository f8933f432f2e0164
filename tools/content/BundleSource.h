#pragma once

#include "tools/content/ZipWriter.h"

#include <string>
#include <vector>

namespace tools {

/// What one bundle of a set is made of: its name, the bundles it needs directly and its assets (each
/// directly inside a folder named like the bundle).
struct BundleSource {
    std::string name;
    std::vector<std::string> dependencies;
    std::vector<ZipWriter::Entry> assets;
};

} // namespace tools
