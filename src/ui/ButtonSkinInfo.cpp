#include "ui/ButtonSkinInfo.h"

#include "data/TableManager.h"

const Table_skinRow* ButtonSkinInfo::row() const {
    return TableManager::Instance()->Get<Table_skinRow>(skinArt.id);
}
