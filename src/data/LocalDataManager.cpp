/*
 * Supplies the sub-folder name that SetUID joins into the record path.
 */
#include "data/LocalDataManager.h"

void LocalDataManager::SetFolderPath() {
    _strSubFolderPath = SUB_FOLDER;
}
