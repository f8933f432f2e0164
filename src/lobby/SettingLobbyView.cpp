/*
 * Lays out the settings screen from fixed positions, top to bottom: title, switches, buttons, key
 * help, version and user id. Build adds the SettingLobby component first, and the helpers store in
 * it the controls it must listen to or change. Texts with a string-table id are given that id,
 * while the version and user id start empty because the component composes them. The constants
 * depend on one another, so moving one block means checking its neighbours.
 */
#include "lobby/SettingLobbyView.h"

#include "data/Table_stringtableRow.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "frame/GameConfig.h"
#include "lobby/SettingLobby.h"
#include "ui/LocalizationText.h"
#include "ui/UiFactory.h"
#include "ui/art/Icons.h"
#include "ui/art/Theme.h"
#include "ui/art/UiSprites.h"

#include <array>

namespace {

using Row = Table_stringtableRow;
using art::Theme;

constexpr float SETTING_TITLE_Y = 520.0f;
// With a panel height of 200 the switches cover 275 to 475, just under the title, whose lower edge
// is at 520 - 40 = 480.
constexpr float SWITCHES_Y = 375.0f;
constexpr eng::Vector2 PANEL{640.0f, 200.0f};
// Distance of each row from the panel's middle. Rows are 90 high, so they cover 3 to 93 and -93 to
// -3 and stay inside the panel's 100 either way.
constexpr float SWITCH_ROW = 48.0f;
constexpr eng::Vector2 SWITCH{176.0f, 72.0f};
constexpr float LANGUAGE_Y = 200.0f;
constexpr float BUTTON_ROW_Y = 84.0f;
// The step between button rows. The language button at 200 is also 116 above the first pair at 84,
// and the second pair follows at -32, so all three rows are evenly spaced.
constexpr float BUTTON_SPACE = 116.0f;
constexpr eng::Vector2 HALF_BUTTON{300.0f, Theme::BUTTON_HEIGHT};
// The panel is 250 high and covers -120 to -370; the version line, 34 high around -408, begins 21
// below it.
constexpr float KEYS_Y = -245.0f;
constexpr eng::Vector2 KEYS_PANEL{640.0f, 250.0f};
constexpr float VERSION_Y = -408.0f;

/// One switch: the "On" face over the "Off" face, one shown at a time.
eng::Button* Switch(const std::string& name_, eng::Transform* parent_, float nY_, eng::SceneObject*& goOn_,
                    eng::SceneObject*& goOff_) {
    eng::SceneObject* root = UiFactory::Node(name_, parent_, {190, nY_}, SWITCH);
    eng::Image* off = UiFactory::Picture("Off", root->transform(),
                                         art::UiSprites::Button(art::E_Button::Disabled), {0, 0}, SWITCH);
    UiFactory::Label("Text", off->transform(), Row::OFF, Theme::FONT_BODY, Theme::TEXT_LIGHT, {0, 4},
                     {SWITCH.x - 24, 52})
        ->bestFit = true;
    // Made after the "Off" face so that it lies on top. Both are active at first, and SettingLobby
    // then picks the one to show.
    eng::Image* on = UiFactory::Picture("On", root->transform(),
                                        art::UiSprites::Button(art::E_Button::Positive), {0, 0}, SWITCH);
    UiFactory::Label("Text", on->transform(), Row::ON, Theme::FONT_BODY, Theme::TEXT_LIGHT, {0, 4},
                     {SWITCH.x - 24, 52})
        ->bestFit = true;
    goOn_ = on->gameObject();
    goOff_ = off->gameObject();
    // The root's own face takes the press, whichever picture shows.
    eng::Image* face = UiFactory::Picture("Hit", root->transform(), art::UiSprites::PlainRect(), {0, 0},
                                          SWITCH, eng::Color(1, 1, 1, 0));
    return UiFactory::MakeButton(root, face);
}

// Returns the icon so that a caller can change its sprite later. Icon, caption and switch share a
// row without touching: -294 to -230, -210 to 90 and 102 to 278.
eng::Image* SwitchRow(eng::Transform* parent_, float nY_, art::E_Icon icon_, int nCaption_) {
    eng::Image* icon = UiFactory::Picture("Icon", parent_, art::Icons::Get(icon_), {-262, nY_}, {64, 64});
    icon->raycastTarget = false;
    LocalizationText* caption = UiFactory::Label("Caption", parent_, nCaption_, Theme::FONT_BODY,
                                                 Theme::TEXT_DARK, {-60, nY_}, {300, 60});
    caption->alignment = eng::TextAnchor::MiddleLeft;
    caption->bestFit = true;
    return icon;
}

void BuildSwitches(SettingLobby& screen_, eng::Transform* root_) {
    eng::Transform* panel =
        UiFactory::Picture("Switches", root_, art::UiSprites::Panel(), {0, SWITCHES_Y}, PANEL)->transform();
    // One pair of variables serves both switches, so the first pair must be copied to the screen
    // before the second call overwrites it.
    eng::SceneObject* on = nullptr;
    eng::SceneObject* off = nullptr;
    eng::Transform* sound = UiFactory::Node("Sound", panel, {0, SWITCH_ROW}, {PANEL.x, 90})->transform();
    // The sound icon is kept because it changes with the state. The full-screen row has a fixed
    // icon, so its result is dropped.
    screen_.imageSoundIcon = SwitchRow(sound, 0, art::E_Icon::SoundOn, Row::SOUND);
    screen_.buttonSound = Switch("Switch", sound, 0, on, off);
    screen_.goSoundOn = on;
    screen_.goSoundOff = off;
    eng::Transform* full = UiFactory::Node("FullScreen", panel, {0, -SWITCH_ROW}, {PANEL.x, 90})->transform();
    (void)SwitchRow(full, 0, art::E_Icon::Picture, SettingLobbyView::TEXT_FULL_SCREEN);
    screen_.buttonFullScreen = Switch("Switch", full, 0, on, off);
    screen_.goFullScreenOn = on;
    screen_.goFullScreenOff = off;
}

/// A kit button with an icon on its left and a caption beside it.
eng::Button* IconButton(const std::string& name_, eng::Transform* parent_, art::E_Button kind_,
                        art::E_Icon icon_, int nCaption_, eng::Vector2 position_, eng::Vector2 size_) {
    // The caption id is 0 because the button's own text would be centred; a separate caption is
    // added below to leave room for the icon.
    eng::Button* button = UiFactory::TextButton(name_, parent_, kind_, 0, position_, size_);
    UiFactory::Picture("Icon", button->transform(), art::Icons::Get(icon_), {-size_.x * 0.5f + 46, 4},
                       {56, 56})
        ->raycastTarget = false;
    // The width follows the button: at 300 the icon ends at -76 and the caption runs from -65 to
    // 125. The gap of 11 and the right margin of 25 are the same at any width.
    UiFactory::Label("Caption", button->transform(), nCaption_, Theme::FONT_BUTTON, Theme::TEXT_LIGHT,
                     {30, 4}, {size_.x - 110, 60})
        ->bestFit = true;
    return button;
}

void BuildButtons(SettingLobby& screen_, eng::Transform* root_) {
    screen_.buttonLanguage = IconButton("Language", root_, art::E_Button::Primary, art::E_Icon::Globe,
                                        Row::LANGUAGE, {0, LANGUAGE_Y}, {PANEL.x, Theme::BUTTON_HEIGHT});
    // Half of 640 - 300 gives 170, so the pair runs from -320 to -20 and from 20 to 320, flush
    // with the panels above and below.
    const float left = -(PANEL.x - HALF_BUTTON.x) * 0.5f;
    const float right = -left;
    screen_.buttonCloudData = IconButton("CloudData", root_, art::E_Button::Secondary, art::E_Icon::Cloud,
                                         Row::CLOUD_SAVE, {left, BUTTON_ROW_Y}, HALF_BUTTON);
    screen_.buttonReview = IconButton("Review", root_, art::E_Button::Secondary, art::E_Icon::Star,
                                      Row::RATE_US, {right, BUTTON_ROW_Y}, HALF_BUTTON);
    screen_.buttonMoreGames = IconButton("MoreGames", root_, art::E_Button::Secondary, art::E_Icon::Shop,
                                         Row::MORE_GAMES, {left, BUTTON_ROW_Y - BUTTON_SPACE}, HALF_BUTTON);
    screen_.buttonSocial = IconButton("Social", root_, art::E_Button::Secondary, art::E_Icon::Share,
                                      Row::FOLLOW_US, {right, BUTTON_ROW_Y - BUTTON_SPACE}, HALF_BUTTON);
}

// The keys are literal text, the same in each language, while the meaning is a string-table id
// that gets translated.
struct KeyLine {
    const char* keys;
    int nMeaning;
};

void BuildKeys(eng::Transform* root_) {
    eng::Transform* panel =
        UiFactory::Picture("Keys", root_, art::UiSprites::PanelInset(), {0, KEYS_Y}, KEYS_PANEL)->transform();
    UiFactory::Label("Title", panel, SettingLobbyView::TEXT_CONTROLS, Theme::FONT_BODY, Theme::TEXT_DARK,
                     {0, KEYS_PANEL.y * 0.5f - 34}, {560, 48})
        ->bestFit = true;
    // The array has a fixed size of 4; another line needs a new count and more room in the panel.
    const std::array<KeyLine, 4> lines{{
        {"D F J K  \xC2\xB7  \xE2\x86\x90 \xE2\x86\x93 \xE2\x86\x91 \xE2\x86\x92",
         SettingLobbyView::TEXT_COLUMN_BUTTONS},
        {"\xE2\x97\x80 \xE2\x96\xBC \xE2\x96\xB2 \xE2\x96\xB6  \xC2\xB7  X A Y B",
         SettingLobbyView::TEXT_CONTROLLER},
        {"Esc  \xC2\xB7  Start", SettingLobbyView::TEXT_PAUSE_BACK},
        {"F11", SettingLobbyView::TEXT_FULL_SCREEN},
    }};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Gives 43, 1, -41 and -83 from the panel's middle. The last line ends at -102 and the
        // panel at -125, so a fifth line of the same height would run out of it.
        const float y = KEYS_PANEL.y * 0.5f - 82 - 42 * static_cast<float>(i);
        // The key column spans -290 to 10 and the meaning column 20 to 300. Both are left aligned,
        // so the lines start at the same place whatever their length.
        LocalizationText* keys = UiFactory::NumberLabel("Keys" + std::to_string(i), panel, lines[i].keys,
                                                        Theme::FONT_SMALL, Theme::INK, {-140, y}, {300, 38});
        keys->alignment = eng::TextAnchor::MiddleLeft;
        keys->bestFit = true;
        LocalizationText* meaning =
            UiFactory::Label("Meaning" + std::to_string(i), panel, lines[i].nMeaning, Theme::FONT_SMALL,
                             Theme::TEXT_DARK, {160, y}, {280, 38});
        meaning->alignment = eng::TextAnchor::MiddleLeft;
        meaning->bestFit = true;
    }
}

} // namespace

SettingLobby* SettingLobbyView::Build(eng::Transform* parent_) {
    const eng::Vector2 full{GameConfig::DESIRED_WIDTH, GameConfig::DESIRED_HEIGHT};
    eng::SceneObject* object = UiFactory::Node("SettingLobby", parent_, {0, 0}, full);
    auto* screen = object->AddComponent<SettingLobby>();
    eng::Image* title = UiFactory::Picture("Title", object->transform(), art::UiSprites::Ribbon(),
                                           {0, SETTING_TITLE_Y}, {400, 80});
    title->raycastTarget = false;
    UiFactory::Label("Text", title->transform(), Row::TAB_SETTING, Theme::FONT_HEADING, Theme::TEXT_LIGHT,
                     {0, 4}, {340, 66})
        ->bestFit = true;
    BuildSwitches(*screen, object->transform());
    BuildButtons(*screen, object->transform());
    BuildKeys(object->transform());
    screen->textVersion = UiFactory::Label("Version", object->transform(), "", Theme::FONT_SMALL,
                                           Theme::TEXT_DARK, {0, VERSION_Y}, {600, 34});
    // Lies one line height below the version, so hiding it for a player without an id leaves no
    // hole between other parts.
    screen->textUID = UiFactory::Label("UID", object->transform(), "", Theme::FONT_SMALL, Theme::TEXT_DARK,
                                       {0, VERSION_Y - 34}, {600, 34});
    return screen;
}
