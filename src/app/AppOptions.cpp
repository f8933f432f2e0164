/*
 * Turns the command line into an AppOptions value. Parse walks the arguments once: SwitchFlag
 * knows the flags without a value, and ValueFlags maps the others to a setter that checks the text
 * and stores it. The setters report only true or false, and Parse words the error and stops at the
 * first one. The value of --open is split again by ParseOpen, which passes the rest to the parser
 * for its kind.
 */
#include "app/AppOptions.h"

#include "app/DevOpenPopup.h"
#include "app/DevOpenTab.h"
#include "data/LanguageTable.h"

#include <charconv>
#include <functional>
#include <map>

namespace app {

namespace {

// The whole text must be the number: "60" passes, while "60x", " 60", "+60" and an empty text do
// not. A value too large for T is refused as well.
template <typename T> std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// "WxH" with both sides positive.
bool ParseSize(std::string_view text, AppOptions& options) {
    // Splits at the first x, so "450x800" gives 450 and 800, and "450x800x2" fails because "800x2"
    // is not a number.
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return false;
    }
    const auto width = ParseNumber<int>(text.substr(0, x));
    const auto height = ParseNumber<int>(text.substr(x + 1));
    if (!width || !height || *width <= 0 || *height <= 0) {
        return false;
    }
    // Stored only once both sides have passed, so a bad size leaves both defaults as they were.
    options.width = *width;
    options.height = *height;
    return true;
}

// A flag that takes a value: stores it, false when the value is not acceptable.
using Setter = std::function<bool(std::string_view, AppOptions&)>;

// A non-empty text into a field.
Setter TextInto(std::string AppOptions::*field) {
    // The lambda keeps only the member pointer; the object to fill comes with each call, so one
    // shared table serves every Parse.
    return [field](std::string_view value, AppOptions& options) {
        if (value.empty()) {
            return false;
        }
        options.*field = value;
        return true;
    };
}

// A number above zero and at most `limit` into a field.
template <typename T, typename Field> Setter PositiveInto(Field AppOptions::*field, T limit) {
    // Field is a type of its own because the targets are std::optional<T>, not plain T. The limit
    // itself is still accepted: --fps takes 1 to 1000.
    return [field, limit](std::string_view value, AppOptions& options) {
        const std::optional<T> number = ParseNumber<T>(value);
        if (!number || *number <= T{0} || *number > limit) {
            return false;
        }
        options.*field = *number;
        return true;
    };
}

// A language into a field, read by `parse`; false when it names none.
Setter LanguageInto(std::optional<eng::SystemLanguage> AppOptions::*field,
                    std::optional<eng::SystemLanguage> (*parse)(std::string_view)) {
    return [field, parse](std::string_view value, AppOptions& options) {
        // The field is assigned even when parse finds no language; it is then empty, and the false
        // result makes Parse report a bad value.
        options.*field = parse(value);
        return (options.*field).has_value();
    };
}

// "game:LEVEL[:GROUP]" with a level of at least 1 and a group of at least 0.
bool ParseOpenGame(std::string_view value, AppOptions& options) {
    // ParseOpen has already cut off "game:", so "3:1" means level 3, group 1, and "3" means level
    // 3, group 0. "3:" is refused, since the empty group text is not a number.
    const std::size_t colon = value.find(':');
    const auto level = ParseNumber<int>(value.substr(0, colon));
    const auto group =
        colon == std::string_view::npos ? std::optional<int>(0) : ParseNumber<int>(value.substr(colon + 1));
    if (!level || !group || *level < 1 || *group < 0) {
        return false;
    }
    options.openGame = AppOptions::OpenGame{*level, *group};
    return true;
}

// "NAME" a popup's E_Resource name.
bool ParseOpenPopup(std::string_view value, AppOptions& options) {
    // The lookup serves only as a check; the option keeps the name as text.
    if (!DevOpenPopup::ResourceOf(value)) {
        return false;
    }
    options.openPopup = value;
    return true;
}

// "NAME" a lobby tab's name.
bool ParseOpenTab(std::string_view value, AppOptions& options) {
    if (!DevOpenTab::PlaceOf(value)) {
        return false;
    }
    options.openTab = value;
    return true;
}

// "[LEVEL]": the level whose colours rain, 1 when none is given.
bool ParseOpenBonus(std::string_view value, AppOptions& options) {
    // Only an empty text stands for level 1; "0" and "x" are errors.
    const auto level = value.empty() ? std::optional<int>(1) : ParseNumber<int>(value);
    if (!level || *level < 1) {
        return false;
    }
    options.openBonusLevel = *level;
    return true;
}

// "KIND:WHAT" (or a kind alone that needs nothing more): one flag opens any screen a kind names.
bool ParseOpen(std::string_view value, AppOptions& options) {
    // Each kind fills its own option, so several --open flags of different kinds all take effect,
    // while a repeated kind overwrites the earlier one.
    const std::size_t colon = value.find(':');
    const std::string_view kind = value.substr(0, colon);
    const bool hasWhat = colon != std::string_view::npos;
    const std::string_view what = hasWhat ? value.substr(colon + 1) : std::string_view();
    // "bonus" alone and "bonus:5" get through here; "bonus:" does not and ends as a bad value at
    // the last return.
    if (kind == "bonus" && (!hasWhat || !what.empty())) {
        return ParseOpenBonus(what, options);
    }
    if (!hasWhat) {
        return false;
    }
    if (kind == "game") {
        return ParseOpenGame(what, options);
    }
    if (kind == "popup") {
        return ParseOpenPopup(what, options);
    }
    if (kind == "tab") {
        return ParseOpenTab(what, options);
    }
    return false;
}

// Built once, at the first call. The keys are views of string literals, which last as long as the
// program; a key made from a temporary string would dangle. A new flag with a value needs an entry
// here and a line in Usage.
const std::map<std::string_view, Setter>& ValueFlags() {
    static const std::map<std::string_view, Setter> flags{
        {"--seconds", PositiveInto<double>(&AppOptions::seconds, 1e9)},
        {"--frames", PositiveInto<int>(&AppOptions::frames, 1'000'000'000)},
        {"--fps", PositiveInto<int>(&AppOptions::fps, 1000)},
        {"--size", ParseSize},
        {"--screenshot", TextInto(&AppOptions::screenshotPath)},
        {"--data-dir", TextInto(&AppOptions::dataDir)},
        {"--package", TextInto(&AppOptions::packageDir)},
        {"--device-id", TextInto(&AppOptions::deviceId)},
        {"--lang", LanguageInto(&AppOptions::language, LanguageTable::FromTag)},
        {"--device-lang", LanguageInto(&AppOptions::deviceLanguage, LanguageTable::FromLocale)},
        {"--open", ParseOpen},
    };
    return flags;
}

// The flags that take no value.
bool* SwitchFlag(std::string_view flag, AppOptions& options) {
    // Returns the address of the field inside the given options, so Parse can tell whether the
    // flag is a switch before it sets it. Null means that it is not one.
    if (flag == "--headless") {
        return &options.headless;
    }
    if (flag == "--demo") {
        return &options.demo;
    }
    if (flag == "--help" || flag == "-h") {
        return &options.help;
    }
    return nullptr;
}

} // namespace

// On an error the result still holds the options set by earlier arguments, so callers must look at
// ok() first. When a flag is repeated, its last value wins.
AppOptions::ParseResult AppOptions::Parse(std::span<const std::string_view> arguments) {
    ParseResult result;
    // Joined in a pass of its own, so the text is complete even when parsing stops early. The
    // arguments are not quoted: one that contains a space looks like two.
    for (const std::string_view argument : arguments) {
        result.options.commandLine += (result.options.commandLine.empty() ? "" : " ") + std::string(argument);
    }
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view flag = arguments[i];
        std::optional<std::string_view> value;
        // Only the first equals sign splits, so "--data-dir=/a=b" gives the value "/a=b". The
        // split is limited to flags with two dashes; "-h=1" stays whole and is unknown.
        if (const std::size_t equals = flag.find('=');
            flag.starts_with("--") && equals != std::string_view::npos) {
            value = flag.substr(equals + 1);
            flag = flag.substr(0, equals);
        }
        // A switch given with a value, such as "--demo=1", is not set here; it is missing from the
        // value table too, so it is reported as an unknown option.
        if (bool* option = SwitchFlag(flag, result.options); option && !value) {
            *option = true;
            continue;
        }
        const auto setter = ValueFlags().find(flag);
        if (setter == ValueFlags().end()) {
            result.error = "unknown option '" + std::string(arguments[i]) + "' (see --help)";
            return result;
        }
        // An empty value after the equals sign counts as given: "--package=" does not reach for
        // the next argument but fails in its setter.
        if (!value) {
            if (i + 1 >= arguments.size()) {
                result.error = "option " + std::string(flag) + " needs a value";
                return result;
            }
            // Takes the next argument whatever it looks like and steps over it, so "--seconds
            // --demo" is a bad value for --seconds and does not turn the demo on.
            value = arguments[++i];
        }
        if (!setter->second(*value, result.options)) {
            result.error = "bad value '" + std::string(*value) + "' for " + std::string(flag);
            return result;
        }
    }
    return result;
}

// The defaults named here, 450x800 and 60, are typed by hand and must be kept equal to those in
// AppOptions.
std::string AppOptions::Usage() {
    return "Usage: glintra [options]\n"
           "  --headless          draw offscreen, no window (fixed step of 1/fps per frame)\n"
           "  --seconds S         quit after S seconds\n"
           "  --frames N          quit after N frames\n"
           "  --screenshot PATH   write the last frame as a PNG when quitting\n"
           "  --size WxH          window or offscreen size in pixels (default 450x800)\n"
           "  --fps N             frame rate for the run; wins over the game's configured rate\n"
           "                      (default 60 until the game sets its own)\n"
           "  --data-dir DIR      persistent data folder\n"
           "  --package DIR       application package folder (bundles, pictures, sounds, settings)\n"
           "  --device-id ID      device identifier for this run\n"
           "  --lang CODE         choose the display language, as the language popup does (kept for\n"
           "                      later runs): en ko ja zh-Hant zh-Hans th es de fr\n"
           "  --device-lang CODE  the device's language instead of LANG's, used only while no language\n"
           "                      is chosen: those codes or any locale (ru, pt_BR.UTF-8)\n"
           "  --open game:L[:G]   after the boot, show the tile game of level L's group G (default 0)\n"
           "  --open popup:NAME   after the boot, open a popup by its resource name (PopupCommon,\n"
           "                      PopupLanguage, PopupReview, PopupShop, PopupLack, PopupNextSection)\n"
           "  --open bonus[:L]    after the boot, start the bonus stage in level L's colours (default 1)\n"
           "  --open tab:NAME     after the boot, switch the lobby to a tab: MAP SHOP SKIN SETTING\n"
           "  --demo              show the engine's demonstration scene instead of the game\n"
           "  --help              show this text\n"
           "\n"
           "The application package is the folder given by --package; without it, package/ beside the\n"
           "program (a build folder), else ../share/glintra from the program's folder (an installed game).\n"
           "Settings: settings.json from the package, then $XDG_CONFIG_HOME/glintra/settings.json (else\n"
           "~/.config/glintra/settings.json), then the one in the data folder; each overrides the keys it "
           "has.\n"
           "Data folder: $XDG_DATA_HOME/glintra, else ~/.local/share/glintra.\n";
}

} // namespace app
