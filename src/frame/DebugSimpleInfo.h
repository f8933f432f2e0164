#pragma once

#include "engine/core/Ref.h"
#include "frame/SingletonForSceneObject.h"

#include <string>

namespace eng {
class Text;
}

/// A one-line build-information label across the top of the screen, for test builds: server, platform,
/// version and user id.
class DebugSimpleInfo : public SingletonForSceneObject<DebugSimpleInfo> {
public:
    /// The label it writes to (set in the scene).
    eng::Ref<eng::Text> textInfo;

    void SetServer(const std::string& strServer_);
    void SetUID(const std::string& strUID_);
    /// Empties the user id.
    void Reset();
    /// Shows or hides the label.
    void SetActive(bool bActive_);
    /// The label's text: ",{server},aos,1.6.0,uid:{uid}".
    [[nodiscard]] std::string InfoText() const;

private:
    void Refresh();

    std::string _strServer;
    bool _bShowDebugGUI = true;
    std::string _strUID;
};
