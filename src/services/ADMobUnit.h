#pragma once

#include <string>

/// One ad unit at the network, known by its unit id.
class ADMobUnit {
public:
    virtual ~ADMobUnit() = default;
    virtual void SetAdUnitID(const std::string& strID_) { _strAdUnitId = strID_; }
    /// False, with an error line, while no unit id is set.
    [[nodiscard]] bool CheckUnitID() const;
    [[nodiscard]] const std::string& adUnitId() const { return _strAdUnitId; }

protected:
    std::string _strAdUnitId;
};
