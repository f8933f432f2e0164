/*
 * Turns the command line into a SimOptions, or into an error text at the first argument that
 * fails. Parse takes a name and its value together: IsOption settles whether the name is known,
 * then ReadOption converts the value and checks its range. The number, range and level list
 * readers build on one another and return nullopt for text they cannot use. Options that are not
 * given keep the defaults from the header, and a repeated option overwrites the earlier one.
 */
#include "tools/sim/SimOptions.h"

#include <charconv>
#include <optional>

namespace sim {

namespace {

// The engine caps a frame at a third of a second; a longer step would no longer be the game's time.
constexpr double MAX_FRAME_STEP = 1.0 / 3.0;

// The number must fill the whole text: from_chars stops at the first character it cannot use, so
// "12x" reads 12 but is refused because the end is not reached. Empty text, a leading space and a
// leading plus sign fail too.
template <typename Number> std::optional<Number> ReadNumber(std::string_view text) {
    Number value{};
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (problem != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

/// "A" or "A-B" (A ≤ B).
template <typename Number> std::optional<std::pair<Number, Number>> ReadRange(std::string_view text) {
    // The search starts at index 1 so that a leading minus stays part of the first number.
    // "1.5-2.5" splits at index 3 into 1.5 and 2.5; "2" has no dash, so substr takes it whole and
    // it serves as both ends.
    const std::size_t dash = text.find('-', 1);
    const std::optional<Number> low = ReadNumber<Number>(text.substr(0, dash));
    const std::optional<Number> high =
        dash == std::string_view::npos ? low : ReadNumber<Number>(text.substr(dash + 1));
    if (!low || !high || *high < *low) {
        return std::nullopt;
    }
    return std::pair{*low, *high};
}

/// "1-10,15,20-25": levels from 1, in the order given.
std::optional<std::vector<int>> ReadLevels(std::string_view text) {
    std::vector<int> levels;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const auto range = ReadRange<int>(text.substr(0, comma));
        if (!range || range->first < 1) {
            return std::nullopt;
        }
        // "1-3,7" adds 1, 2, 3 and then 7; repeats are kept, so a level named twice is listed
        // twice.
        for (int level = range->first; level <= range->second; ++level) {
            levels.push_back(level);
        }
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    // An empty list in the options means every level, so an empty value is refused here rather
    // than taken for that.
    if (levels.empty()) {
        return std::nullopt;
    }
    return levels;
}

/// Reads the value of one option into `options`; false when it is not one.
bool ReadOption(std::string_view name, std::string_view value, SimOptions& options) {
    if (name == "--levels") {
        const auto levels = ReadLevels(value);
        // A failed read still writes a filler into the options; the false returned makes Parse
        // report an error, and Main then stops before using them.
        options.levels = levels.value_or(std::vector<int>{});
        return levels.has_value();
    }
    if (name == "--taps") {
        const auto taps = ReadRange<double>(value);
        // Checking the low end is enough, as ReadRange has refused a high end below it. A pace of
        // 0 is allowed: the player then makes no taps.
        if (!taps || taps->first < 0.0) {
            return false;
        }
        options.player.minTapsPerSecond = taps->first;
        options.player.maxTapsPerSecond = taps->second;
        return true;
    }
    if (name == "--spread") {
        const auto spread = ReadNumber<double>(value);
        options.player.spread = spread.value_or(-1.0);
        return spread && *spread >= 0.0;
    }
    if (name == "--wrong") {
        const auto wrong = ReadNumber<double>(value);
        options.player.wrongTapChance = wrong.value_or(-1.0);
        return wrong && *wrong >= 0.0 && *wrong <= 1.0;
    }
    if (name == "--trials") {
        const auto trials = ReadNumber<int>(value);
        options.trials = trials.value_or(0);
        return trials && *trials >= 1;
    }
    if (name == "--seed") {
        const auto seed = ReadNumber<unsigned>(value);
        options.seed = seed.value_or(0);
        return seed.has_value();
    }
    if (name == "--frame-step") {
        const auto step = ReadNumber<double>(value);
        options.frameStep = step.value_or(-1.0);
        return step && *step >= 0.0 && *step <= MAX_FRAME_STEP;
    }
    if (name == "--package") {
        options.package = value;
        return !value.empty();
    }
    if (name == "--level-table") {
        options.levelTable = value;
        return !value.empty();
    }
    return false;
}

// The names must match those in ReadOption: one missing here is reported as an unknown argument,
// one missing there as a bad value.
bool IsOption(std::string_view name) {
    for (const char* known : {"--levels", "--taps", "--spread", "--wrong", "--trials", "--seed",
                              "--frame-step", "--package", "--level-table"}) {
        if (name == known) {
            return true;
        }
    }
    return false;
}

} // namespace

SimOptions::Parsed SimOptions::Parse(const std::vector<std::string_view>& arguments) {
    Parsed parsed;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view name = arguments[i];
        if (name == "--help" || name == "-h") {
            // Parsing goes on after a help request, so a later bad argument still makes the result
            // an error.
            parsed.options.help = true;
            continue;
        }
        if (!IsOption(name)) {
            parsed.error = "unknown argument '" + std::string(name) + "'";
            return parsed;
        }
        if (i + 1 == arguments.size()) {
            parsed.error = std::string(name) + " needs a value";
            return parsed;
        }
        const std::string_view value = arguments[++i];
        if (!ReadOption(name, value, parsed.options)) {
            parsed.error = "bad value '" + std::string(value) + "' for " + std::string(name);
            return parsed;
        }
    }
    return parsed;
}

std::string SimOptions::Usage() {
    return "usage: glintra-sim [options]\n"
           "Plays the levels' groups through the tile game with a model of a player and prints, per level,\n"
           "how often a group is cleared without a continue, how the other plays ended, the seconds left\n"
           "and the coins a clear pays.\n"
           "  --levels LIST       levels to play, e.g. 1-50 or 1,5,9-12 (default: every level)\n"
           "  --taps A[-B]        taps a second; a range draws each play's pace evenly from it (1.5-2.5)\n"
           "  --spread S          spread of the time between taps, its deviation over its mean (0.3)\n"
           "  --wrong P           chance of a tap on a wrong column (0.002)\n"
           "  --trials N          plays per level, its groups in turn (200)\n"
           "  --seed N            seed of the player and the game (1)\n"
           "  --frame-step S      fixed frame time in seconds, at most 1/3; 0: frames end at taps (0)\n"
           "  --package DIR       application package (default: the one beside the program)\n"
           "  --level-table FILE  a level table text to play instead of the package's\n";
}

} // namespace sim
