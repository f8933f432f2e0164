/*
 * Supplies the sub-folder name SetUID needs before building the packet path.
 */
#include "data/LocalPacketManager.h"

void LocalPacketManager::SetFolderPath() {
    _strSubFolderPath = SUB_FOLDER;
}
