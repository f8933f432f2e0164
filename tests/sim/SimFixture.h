#pragma once

#include "tools/sim/HeadlessGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace sim_test {

/// The tile game headless over the build's package, started once per test.
class SimFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        game = sim::HeadlessGame::Start(GLINTRA_PACKAGE_DIR, std::nullopt, error);
        ASSERT_NE(game, nullptr) << error;
    }
    void TearDown() override { game.reset(); }

    std::unique_ptr<sim::HeadlessGame> game;
};

} // namespace sim_test
