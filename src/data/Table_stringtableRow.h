#pragma once

#include "data/TableField.h"
#include "engine/platform/SystemLanguage.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <string_view>

/// One text of the game in the nine interface languages.
struct Table_stringtableRow {
    static constexpr std::string_view TABLE_NAME = "stringtable";
    /// English is read for every language outside the nine, so it may not be empty; a translation may be
    /// missing (it reads as empty).
    static constexpr std::array FIELDS{TableField{"id", TableField::E_Kind::COUNT},
                                       TableField{"Korean", TableField::E_Kind::TEXT, false},
                                       TableField{"English", TableField::E_Kind::FILLED_TEXT},
                                       TableField{"Japanese", TableField::E_Kind::TEXT, false},
                                       TableField{"ChineseTraditional", TableField::E_Kind::TEXT, false},
                                       TableField{"ChineseSimplified", TableField::E_Kind::TEXT, false},
                                       TableField{"Thai", TableField::E_Kind::TEXT, false},
                                       TableField{"Spanish", TableField::E_Kind::TEXT, false},
                                       TableField{"German", TableField::E_Kind::TEXT, false},
                                       TableField{"French", TableField::E_Kind::TEXT, false}};

    // Common buttons and messages.
    static constexpr int OK = 1;
    static constexpr int CANCEL = 2;
    static constexpr int RETRY = 3;
    static constexpr int UPDATE_AVAILABLE = 6;
    static constexpr int SHARE_TEXT = 7;
    static constexpr int LOGIN_FAILED = 8;
    static constexpr int CLOUD_SAVE_QUESTION = 9;
    static constexpr int CLOUD_LOAD_QUESTION = 10;
    static constexpr int CLOUD_SAVE_DONE = 11;
    static constexpr int CLOUD_LOAD_DONE = 12;
    static constexpr int CLOUD_FAILED = 13;
    /// Shown in place of the heart timer while free hearts are full.
    static constexpr int HEART_FULL = 17;
    /// Level prefix of "{0}.{1}" ("Lv.12").
    static constexpr int LEVEL_PREFIX = 24;
    /// Word before the version number ("Version : 1.6.0").
    static constexpr int VERSION = 33;
    /// Section word after the number ("{0} {1}"); `SECTION_TITLE` reads right in every language.
    static constexpr int SECTION = 54;

    static constexpr int CLOSE = 100;
    static constexpr int YES = 101;
    static constexpr int NO = 102;
    static constexpr int HOME = 103;
    static constexpr int RESUME = 104;
    static constexpr int CONTINUE = 105;
    static constexpr int FREE = 106;
    static constexpr int BUY = 107;
    static constexpr int SELECT = 108;
    static constexpr int IN_USE = 109;
    static constexpr int LOADING = 110;
    static constexpr int WATCH_AD = 111;
    static constexpr int QUIT = 113;
    static constexpr int COINS = 114;
    static constexpr int HEARTS = 115;

    // Lobby tabs and the world map.
    static constexpr int TAB_MAP = 1000;
    static constexpr int TAB_SHOP = 1001;
    static constexpr int TAB_SKIN = 1002;
    static constexpr int TAB_SETTING = 1003;
    /// "Section {0}" with the section number.
    static constexpr int SECTION_TITLE = 1010;
    static constexpr int BONUS_STAGE = 1011;
    static constexpr int NEXT_SECTION = 1012;

    // Picture screen.
    static constexpr int START = 1020;
    static constexpr int START_WITH_AD = 1021;
    static constexpr int AWESOME = 1024;
    static constexpr int SHARE = 1025;
    static constexpr int SHARE_DONE = 1026;

    // Shop and lack popups.
    static constexpr int STORE_CONNECTING = 1103;
    static constexpr int BEST_VALUE = 1104;
    static constexpr int POPULAR = 1105;
    static constexpr int LACK_HEART_TITLE = 1110;
    static constexpr int LACK_HEART_DESC = 1111;
    static constexpr int LACK_COIN_TITLE = 1112;
    static constexpr int LACK_COIN_DESC = 1113;
    static constexpr int GO_TO_SHOP = 1114;

    // Result popups.
    static constexpr int CLEAR_TITLE = 1200;
    static constexpr int PIXELS = 1201;
    static constexpr int TIME_LEFT = 1202;
    static constexpr int BONUS_COINS_WITH_AD = 1203;
    static constexpr int TIME_UP = 1204;
    static constexpr int WRONG_TILE = 1205;
    static constexpr int GAME_OVER = 1206;
    static constexpr int CONTINUE_QUESTION = 1207;
    static constexpr int PLUS_FIVE_SECONDS = 1208;
    static constexpr int PAUSE_TITLE = 1209;
    static constexpr int NEXT_SECTION_TITLE = 1210;
    static constexpr int NEXT_SECTION_DESC = 1211;
    static constexpr int UNLOCK = 1212;
    static constexpr int BONUS_CLEAR_TITLE = 1213;
    static constexpr int DOUBLE_COINS = 1214;
    static constexpr int COINS_EARNED = 1215;

    // Settings, language, cloud save and review.
    static constexpr int SOUND = 1301;
    static constexpr int ON = 1302;
    static constexpr int OFF = 1303;
    static constexpr int CLOUD_SAVE = 1304;
    static constexpr int RATE_US = 1305;
    static constexpr int MORE_GAMES = 1306;
    static constexpr int FOLLOW_US = 1307;
    static constexpr int LANGUAGE = 1308;
    /// The nine language names, each in its own language, in the language popup's order.
    static constexpr int LANGUAGE_NAME_FIRST = 1310;
    static constexpr int LANGUAGE_NAME_COUNT = 9;
    static constexpr int SIGN_IN_FACEBOOK = 1321;
    static constexpr int SIGN_IN_DESC = 1322;
    static constexpr int SAVE = 1323;
    static constexpr int LOAD = 1324;
    static constexpr int SIGNED_IN_AS = 1325;
    static constexpr int CLOUD_LAST_SYNCED = 1326;
    static constexpr int CLOUD_NOT_SYNCED = 1327;
    static constexpr int REVIEW_TITLE = 1330;
    static constexpr int REVIEW_DESC = 1331;
    static constexpr int RATE_NOW = 1332;
    static constexpr int NO_THANKS = 1333;

    // Skins (their names are the skin table's).
    static constexpr int SKIN_PREVIEW = 1420;

    // Tutorials.
    static constexpr int TUTORIAL_THUMBNAIL = 1500;
    static constexpr int TUTORIAL_PIXEL_GROUP = 1501;
    static constexpr int TUTORIAL_INGAME = 1502;
    static constexpr int TUTORIAL_INGAME_CAREFUL = 1503;
    static constexpr int TUTORIAL_COMPLETE_PIXEL = 1504;
    static constexpr int TUTORIAL_SKIN = 1505;
    static constexpr int GOT_IT = 1506;

    // Tile game and bonus stage.
    static constexpr int HURRY_UP = 1600;
    static constexpr int AUTO_FILLING = 1601;
    static constexpr int TAP_LOWEST_COLUMN = 1602;
    static constexpr int DRAG_HERE = 1603;
    static constexpr int WIDEN_CATCHER = 1604;
    static constexpr int BONUS_GOAL = 1605;

    // Start screen; built into the program too (`LocalizationFallbackText`), for when the table fails.
    /// The game's name, the same in every language.
    static constexpr int GAME_TITLE = 1700;
    static constexpr int GAME_SUBTITLE = 1701;
    /// Why the boot stopped, one text per kind of failure; the folder's text takes its path as "{0}".
    static constexpr int BOOT_NO_CONNECTION = 1710;
    static constexpr int BOOT_DAMAGED_FILES = 1711;
    static constexpr int BOOT_FOLDER_NOT_WRITABLE = 1712;
    static constexpr int BOOT_BROKEN_TABLE = 1713;

    // Price texts of the five coin packs, in US dollars (the currency the table prices are read in).
    static constexpr int PRICE_AOS_FIRST = 110000;
    static constexpr int PRICE_IOS_FIRST = 110010;
    static constexpr int PRICE_COUNT = 5;

    // Store purchases.
    static constexpr int PURCHASE_NOT_AVAILABLE = 120000;
    static constexpr int PURCHASE_NOT_INITIALIZE = 120001;
    static constexpr int PURCHASE_EXCEPTION = 120002;
    static constexpr int PURCHASE_UPLOADED_INCORRECT = 120003;
    static constexpr int PURCHASE_BILLING_DISABLED = 120004;
    static constexpr int PURCHASE_NO_PRODUCT = 120005;
    static constexpr int PURCHASE_RETRY_AGAIN = 120006;
    static constexpr int PURCHASE_RETRY_COMPLETE = 120007;
    static constexpr int PURCHASE_DUPLICATION_TRANSACTION = 120008;
    static constexpr int PURCHASE_LOGIN_AT_DEVICE = 120009;
    static constexpr int PURCHASE_CANCEL = 120010;

    // Services.
    static constexpr int NETWORK_ERROR = 130000;
    static constexpr int AD_NOT_READY = 130003;
    static constexpr int LAST_LEVEL = 130004;
    static constexpr int QUIT_QUESTION = 130005;

    /// String-table id of a language's own name, by its place in the language popup.
    [[nodiscard]] static constexpr int LanguageNameId(int nIndex_) { return LANGUAGE_NAME_FIRST + nIndex_; }

    int id = 0;
    std::string Korean;
    std::string English;
    std::string Japanese;
    std::string ChineseTraditional;
    std::string ChineseSimplified;
    std::string Thai;
    std::string Spanish;
    std::string German;
    std::string French;

    /// The text in the current language (no other column is tried when that cell is empty).
    [[nodiscard]] const std::string& GetLocalString() const;
    /// The text in a language; a language outside the nine reads the English column.
    [[nodiscard]] const std::string& GetText(eng::SystemLanguage language_) const;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Table_stringtableRow, id, Korean, English, Japanese,
                                                ChineseTraditional, ChineseSimplified, Thai, Spanish, German,
                                                French)
