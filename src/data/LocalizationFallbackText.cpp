/*
 * Looks up a start-screen text by string-table id and language in a constant table compiled into
 * the program. Find picks the row by id, turns the language into a column through
 * LanguageTable::IndexOf, and returns a pointer into the table itself. The columns follow the
 * language order of LanguageTable, so a change of that order needs the same change in every row
 * here. The table is built during static initialization, so another file's static initializer must
 * not rely on it.
 */
#include "data/LocalizationFallbackText.h"

#include "data/LanguageTable.h"
#include "data/Table_stringtableRow.h"

#include <algorithm>
#include <array>

namespace {

using Row = Table_stringtableRow;

// An aggregate: a row with fewer texts than LanguageTable::COUNT still compiles and leaves its
// last columns empty, while one text too many is a compile error.
struct BuiltInText {
    int id;
    // In the order of LanguageTable::All().
    std::array<std::string, LanguageTable::COUNT> texts;
};

// The size must match the number of rows, since a missing row would become an entry with id 0 and
// empty texts that a lookup of 0 could find. Neighbouring literals with no comma between them are
// one text: the Spanish connection message ends in two pieces that fill a single column. The {0}
// in the folder message is handed out unfilled, so a new translation has to keep it.
const std::array<BuiltInText, 8> kTexts{{
    {Row::GAME_TITLE,
     {"Glintra", "Glintra", "Glintra", "Glintra", "Glintra", "Glintra", "Glintra", "Glintra", "Glintra"}},
    {Row::GAME_SUBTITLE,
     {
         "pixel puzzle",
         "픽셀 퍼즐",
         "ピクセルパズル",
         "像素拼圖",
         "像素拼图",
         "ปริศนาพิกเซล",
         "puzle de píxeles",
         "Pixel-Puzzle",
         "puzzle de pixels",
     }},
    {Row::BOOT_NO_CONNECTION,
     {
         "Can't reach the game server.\nCheck your internet connection and try again.",
         "게임 서버에 연결할 수 없어요.\n인터넷 연결을 확인한 뒤 다시 시도해 주세요.",
         "ゲームサーバーに接続できません。\nインターネット接続を確認して、\nもう一度お試しください。",
         "無法連線到遊戲伺服器。\n請檢查網路連線後再試一次。",
         "无法连接到游戏服务器。\n请检查网络连接后再试一次。",
         "เชื่อมต่อเซิร์ฟเวอร์ของเกมไม่ได้\nโปรดตรวจสอบการเชื่อมต่ออินเทอร์เน็ตแล้วลองอีกครั้ง",
         "No se puede conectar con el servidor del juego.\nComprueba tu conexión a internet e inténtalo de "
         "nuevo.",
         "Der Spielserver ist nicht erreichbar.\nBitte prüfe deine Internetverbindung und versuche es noch "
         "einmal.",
         "Impossible de joindre le serveur du jeu.\nVérifiez votre connexion Internet et réessayez.",
     }},
    {Row::BOOT_DAMAGED_FILES,
     {
         "Some of the game's files are damaged.\nPlease reinstall the game.",
         "게임 파일 일부가 손상되었어요.\n게임을 다시 설치해 주세요.",
         "ゲームのファイルが破損しています。\n再インストールしてください。",
         "部分遊戲檔案已損毀。\n請重新安裝遊戲。",
         "部分游戏文件已损坏。\n请重新安装游戏。",
         "ไฟล์บางส่วนของเกมเสียหาย\nโปรดติดตั้งเกมใหม่",
         "Algunos archivos del juego están dañados.\nVuelve a instalar el juego.",
         "Einige Spieldateien sind beschädigt.\nBitte installiere das Spiel neu.",
         "Certains fichiers du jeu sont endommagés.\nVeuillez réinstaller le jeu.",
     }},
    {Row::BOOT_FOLDER_NOT_WRITABLE,
     {
         "The game can't write to its data folder:\n{0}\nCheck the folder's permissions and try again.",
         "게임 데이터 폴더에 저장할 수 없어요.\n{0}\n폴더 권한을 확인한 뒤 다시 시도해 주세요.",
         "データフォルダーに書き込めません。\n{0}"
         "\nフォルダーのアクセス権を確認して、\nもう一度お試しください。",
         "無法寫入遊戲的資料夾：\n{0}\n請檢查資料夾權限後再試一次。",
         "无法写入游戏的数据文件夹：\n{0}\n请检查文件夹权限后再试一次。",
         "เกมบันทึกข้อมูลลงในโฟลเดอร์นี้ไม่ได้\n{0}\nโปรดตรวจสอบสิทธิ์ของโฟลเดอร์แล้วลองอีกครั้ง",
         "El juego no puede escribir en su carpeta de datos:\n{0}\nRevisa los permisos de la carpeta e "
         "inténtalo de nuevo.",
         "Der Datenordner des Spiels ist schreibgeschützt:\n{0}\nBitte prüfe die Zugriffsrechte und versuche "
         "es erneut.",
         "Le jeu ne peut pas écrire dans son dossier de données\u00A0:\n{0}\nVérifiez les autorisations du "
         "dossier et réessayez.",
     }},
    {Row::BOOT_BROKEN_TABLE,
     {
         "Part of the game's data is broken.\nPlease reinstall the game.",
         "게임 데이터 일부가 손상되었어요.\n게임을 다시 설치해 주세요.",
         "ゲームデータの一部が壊れています。\n再インストールしてください。",
         "部分遊戲資料已損毀。\n請重新安裝遊戲。",
         "部分游戏数据已损坏。\n请重新安装游戏。",
         "ข้อมูลบางส่วนของเกมเสียหาย\nโปรดติดตั้งเกมใหม่",
         "Parte de los datos del juego está dañada.\nVuelve a instalar el juego.",
         "Ein Teil der Spieldaten ist fehlerhaft.\nBitte installiere das Spiel neu.",
         "Une partie des données du jeu est corrompue.\nVeuillez réinstaller le jeu.",
     }},
    {Row::RETRY,
     {
         "Retry",
         "다시 시도",
         "リトライ",
         "重試",
         "重试",
         "ลองใหม่",
         "Reintentar",
         "Wiederholen",
         "Réessayer",
     }},
    {Row::QUIT,
     {
         "Quit",
         "종료",
         "終了",
         "結束",
         "退出",
         "ออก",
         "Salir",
         "Beenden",
         "Quitter",
     }},
}};

} // namespace

// For example, RETRY with a language at index 2 gives "リトライ", and QUIT at index 7 gives "Beenden".
const std::string* LocalizationFallbackText::Find(int nStringTableID_, eng::SystemLanguage language_) {
    // The first row with the id wins, so a second row with the same id would never be reached.
    const auto found = std::find_if(kTexts.begin(), kTexts.end(), [nStringTableID_](const BuiltInText& text) {
        return text.id == nStringTableID_;
    });
    // Null reports an unknown id only; an unknown language still gets a text.
    if (found == kTexts.end()) {
        return nullptr;
    }
    // Kept signed so that a negative index can be tested before the cast; -1 cast straight to
    // size_t would become a huge column number.
    const int index = LanguageTable::IndexOf(language_);
    // Column 0 is the English text. The subscript checks no bounds, so an index that is not
    // negative must lie below LanguageTable::COUNT.
    return &found->texts[index < 0 ? 0 : static_cast<std::size_t>(index)];
}
