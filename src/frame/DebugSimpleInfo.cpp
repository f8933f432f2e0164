/*
 * Keeps the server name and user id and rebuilds the one-line label from them whenever either
 * changes or the label is switched on.
 */
#include "frame/DebugSimpleInfo.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "frame/GameConfig.h"
#include "frame/Utility.h"

void DebugSimpleInfo::SetServer(const std::string& strServer_) {
    _strServer = strServer_;
    Refresh();
}

void DebugSimpleInfo::SetUID(const std::string& strUID_) {
    _strUID = strUID_;
    Refresh();
}

void DebugSimpleInfo::Reset() {
    SetUID({});
}

void DebugSimpleInfo::SetActive(bool bActive_) {
    _bShowDebugGUI = bActive_;
    if (textInfo) {
        textInfo->gameObject()->SetActive(bActive_);
    }
    Refresh();
}

std::string DebugSimpleInfo::InfoText() const {
    return Utility::UseStringBuilder("{0},{1},{2},{3},uid:{4}", std::string(), _strServer, std::string("aos"),
                                     std::string(GameConfig::DEV_VERSION), _strUID);
}

// Each setter stores its value before calling this. Nothing is written while hidden, so
// SetActive(true) must set the flag first to bring the text up to date.
void DebugSimpleInfo::Refresh() {
    if (textInfo && _bShowDebugGUI) {
        textInfo->SetText(InfoText());
    }
}
