#pragma once

#include "data/LocalManagerBase.h"

/// The local records of the game: the skin record, the timer snapshot and the pictures' progress,
/// in the user's "data" folder.
class LocalDataManager : public LocalManagerBase<LocalDataManager> {
public:
    static constexpr const char* SUB_FOLDER = "data";

protected:
    void SetFolderPath() override;
};
