#pragma once

#include <string>
#include <typeinfo>

namespace eng {

/// Readable (demangled) name of a type, for log lines ("Lobby", "eng::Image").
[[nodiscard]] std::string TypeName(const std::type_info& type);

} // namespace eng
