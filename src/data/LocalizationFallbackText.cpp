#include "data/LocalizationFallbackText.h"

#include "data/LanguageTable.h"

#include <array>

namespace {

constexpr std::size_t kTextCount = 3;

// By text, then by language in the order of LanguageTable::All(); matches the string table's wording.
const std::array<std::array<std::string, LanguageTable::COUNT>, kTextCount> kTexts{{
    {{
        "Couldn't load the game data.\nPlease check your connection and try again.",
        "게임 데이터를 불러오지 못했어요.\n연결 상태를 확인한 뒤 다시 시도해 주세요.",
        "ゲームデータを読み込めませんでした。\n接続を確認して、もう一度お試しください。",
        "無法載入遊戲資料。\n請檢查網路連線後再試一次。",
        "无法加载游戏数据。\n请检查网络连接后再试一次。",
        "โหลดข้อมูลเกมไม่สำเร็จ\nโปรดตรวจสอบการเชื่อมต่อแล้วลองอีกครั้ง",
        "No se pudieron cargar los datos del juego.\nComprueba tu conexión e inténtalo de nuevo.",
        "Die Spieldaten konnten nicht geladen werden.\nBitte prüfe deine Verbindung und versuche es noch "
        "einmal.",
        "Impossible de charger les données du jeu.\nVérifiez votre connexion et réessayez.",
    }},
    {{"Retry", "다시 시도", "リトライ", "重試", "重试", "ลองใหม่", "Reintentar", "Wiederholen", "Réessayer"}},
    {{"Quit", "종료", "終了", "結束", "退出", "ออก", "Salir", "Beenden", "Quitter"}},
}};

} // namespace

const std::string& LocalizationFallbackText::Get(E_Text eText_, eng::SystemLanguage language_) {
    const int index = LanguageTable::IndexOf(language_);
    return kTexts[static_cast<std::size_t>(eText_)][index < 0 ? 0 : static_cast<std::size_t>(index)];
}
