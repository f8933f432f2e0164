#pragma once

#include "engine/core/Behaviour.h"

namespace test_support {

/// A behaviour of no use of its own: it runs the routines a test starts on it.
class RoutineRunner : public eng::Behaviour {};

} // namespace test_support
