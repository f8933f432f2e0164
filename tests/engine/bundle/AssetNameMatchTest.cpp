#include "engine/bundle/AssetNameMatch.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

const std::vector<std::string> kEntries{
    "assets/jsondata/config/config.json", // 0
    "assets/jsondata/level/level.json",   // 1
    "data/1.2.json",                      // 2
    "data/.hidden",                       // 3
    "a/item.json",                        // 4
    "b/item.txt",                         // 5
    "stringtable",                        // 6
    "x/stringtable.json",                 // 7
};

TEST(AssetNameMatch, RequestsNameEntriesByTrailingPartWithOrWithoutExtension) {
    struct Case {
        const char* request;
        std::optional<std::size_t> index;
        std::size_t candidates;
    };
    const Case cases[] = {
        {"config", 0, 1},
        {"CONFIG", 0, 1},
        {"config.json", 0, 1},
        {"config/config", 0, 1},
        {"jsondata/config/config.json", 0, 1},
        {"assets/jsondata/config/config.json", 0, 1},
        {"Assets\\JsonData\\Config\\Config.json", 0, 1},
        {"level", 1, 1},
        {"1.2", 2, 1},     // only the last '.' starts the extension
        {"1", {}, 0},      //
        {".hidden", 3, 1}, // a leading dot is no extension
        {"item", 4, 2},    // ambiguous: the first in archive order, both counted
        {"b/item", 5, 1},
        {"item.txt", 5, 1},
        {"stringtable", 6, 1}, // an exact full path beats the partial match of entry 7
        {"fig", {}, 0},        // not at a '/' boundary
        {"onfig.json", {}, 0},
        {"jsondata", {}, 0}, // a folder is not an asset
        {"config.txt", {}, 0},
        {"", {}, 0},
    };
    for (const Case& c : cases) {
        const auto found = AssetNameMatch::Find(kEntries, c.request);
        ASSERT_EQ(found.has_value(), c.index.has_value()) << c.request;
        if (found) {
            EXPECT_EQ(found->index, *c.index) << c.request;
            EXPECT_EQ(found->candidates, c.candidates) << c.request;
        }
    }
}

} // namespace
} // namespace eng
