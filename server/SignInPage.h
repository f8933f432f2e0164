#pragma once

#include "server/AuthorizeRequest.h"

#include <string>

namespace server {

/// The sandbox identity provider's page: a name and an e-mail address, "Sign in" or "Cancel".
class SignInPage {
public:
    /// The page for a checked request; a non-empty notice is shown above the form (a field left wrong).
    [[nodiscard]] static std::string Render(const AuthorizeRequest& request_, const std::string& strNotice_);
    /// Text made safe for HTML content and attribute values.
    [[nodiscard]] static std::string Escape(const std::string& strText_);
};

} // namespace server
