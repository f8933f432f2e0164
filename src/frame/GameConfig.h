/*
 * Gathers the fixed numbers and names that the game's code reads at compile time, so it holds no
 * state.
 */
#pragma once

#include "engine/platform/SystemLanguage.h"

#include <array>

/// Constants fixed at build time and used across the game.
struct GameConfig {
    static constexpr const char* DEV_VERSION = "1.6.0";
    static constexpr int BUNDLE_VERSION_CODE = 8;
    static constexpr float DESIRED_WIDTH = 720.0f;
    static constexpr float DESIRED_HEIGHT = 1280.0f;
    // The halves are written out, not computed, so they must change with the full sizes.
    // DynamicScreen.cpp has its own 720, 1280 and 640, which do not follow these.
    static constexpr float HALF_DESIRED_WIDTH = 360.0f;
    static constexpr float HALF_DESIRED_HEIGHT = 640.0f;
    static constexpr float fixedDeltaTime = 0.02f;
    static constexpr const char* CAMERA_UI = "UI";
    static constexpr const char* CAMERA_HIGHLIGHT = "Highlight";
    static constexpr eng::SystemLanguage DEFAULT_LANGUAGE = eng::SystemLanguage::English;
    static constexpr int LEVEL_PER_SECTION = 10;
    static constexpr int CONTINUE_COIN = 1000;
    static constexpr int NEXT_SECTION_COIN = 300;
    static constexpr float CONTINUE_SECONDS = 5.0f;
    static constexpr int MAX_FREE_LIFE = 5;
    static constexpr int MAX_DISPLAY_LIFE = 999;
    static constexpr float JUMP_WITH_AD = 0.5f;
    static constexpr std::array<int, 3> SHOP_HEART_QUANTITY{1, 5, 25};
    // Pairs by index with SHOP_HEART_QUANTITY: 1 for 0, 5 for 1000, 25 for 4000. Keep both arrays
    // in the same order.
    static constexpr std::array<int, 3> SHOP_HEART_PRICE{0, 1000, 4000};
    static constexpr int REVIEW_LEVEL = 12;
};
