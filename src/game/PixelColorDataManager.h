#pragma once

#include "frame/Singleton.h"
#include "game/PixelColorData.h"

#include <map>
#include <optional>
#include <string>

/// The pictures' colours by level number, read once from the level colour texts of the data bundles and
/// kept for the run (an unreadable picture is kept empty too).
class PixelColorDataManager : public Singleton<PixelColorDataManager> {
public:
    /// The colours of a level: cached, else read and cached.
    const PixelColorData& Get(int nLevel_);
    /// Keeps a picture made in code under a level number (tests, generated stages).
    void Put(int nLevel_, PixelColorData data_) { _dicPixelColorData[nLevel_] = std::move(data_); }
    /// Forgets every picture (a reconnect reads them again).
    void Clear() { _dicPixelColorData.clear(); }

private:
    [[nodiscard]] static PixelColorData Load(int nLevel_);
    [[nodiscard]] static std::optional<PixelColorData> Parse(const std::string& strText_);

    std::map<int, PixelColorData> _dicPixelColorData;
};
