#pragma once

#include "server/Storage.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace server {

/// A batch the game's analytics or crash sender posts: {"events":[…]} or {"reports":[…]}. The whole batch
/// is refused when one item is wrong, so a sender never has half a batch stored and half to resend.
class CollectorBatch {
public:
    /// Reads the body; problem() is empty when every item is good.
    CollectorBatch(Storage::E_Collection eCollection_, const std::string& strBody_);

    [[nodiscard]] const std::string& problem() const { return _strProblem; }
    [[nodiscard]] const std::vector<CollectedItem>& items() const { return _listItems; }

    static constexpr std::size_t MAX_ITEMS = 500;
    static constexpr std::size_t MAX_NAME = 64;
    static constexpr std::size_t MAX_USER_ID = 128;
    static constexpr std::size_t MAX_BODY_BYTES = 1024 * 1024;

private:
    void Read(Storage::E_Collection eCollection_, const std::string& strBody_);
    [[nodiscard]] std::string ReadCommon(const nlohmann::json& item_, CollectedItem& out_) const;
    [[nodiscard]] std::string ReadEvent(const nlohmann::json& item_, CollectedItem& out_) const;
    [[nodiscard]] std::string ReadReport(const nlohmann::json& item_, CollectedItem& out_) const;

    std::string _strProblem;
    std::vector<CollectedItem> _listItems;
};

} // namespace server
