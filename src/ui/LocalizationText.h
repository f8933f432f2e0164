#pragma once

#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

/// The interface's text label: given a string-table id, it shows that text in the current language and
/// that language's font when it is enabled and when the language changes. The start screen's texts are
/// built in (`LocalizationFallbackText`) and show at once; any other id waits for the string table,
/// checking every 0.2 s. A label without an id shows text set by code in the current language's font.
class LocalizationText : public eng::Text {
public:
    /// Which font the label uses.
    enum class E_FontType {
        LOCALIZATION = 0, // the current language's font, refreshed when the language changes
        STATIC = 1,       // the font set when the label was built
        SYSTEM = 2,       // the operating-system font of the current language
    };

    /// Seconds between two checks for the tables while the label waits for them.
    static constexpr float WAIT_SECONDS = 0.2f;

    /// String-table id of the text; 0 when code sets the text.
    int stringTableID = 0;
    E_FontType eFontType = E_FontType::LOCALIZATION;

    /// Sets the text from code; refused (logged) on a label that shows a string-table text.
    void SetText(std::string text_);
    /// Shows another string-table text, its "{0}", "{1}"… filled with the arguments.
    void SetStringTableID(int nStringTableID_, std::vector<std::string> listArgument_ = {});
    /// Fills font and text now when the font manager has settled the language's font and the text is
    /// there (built in, or the string table loaded), else as soon as a check finds them.
    void LocalizationLanguage();
    /// Takes the font of its type and the text of its id in the current language.
    void SetFontAndText();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Starts following the font manager's language changes once it exists (while enabled).
    void ListenForFonts();
    [[nodiscard]] bool IsReady() const;
    [[nodiscard]] static bool IsStringTableLoaded();
    /// The text of the id in the current language: the string table's, else the built-in one; null
    /// when neither has it.
    [[nodiscard]] const std::string* LocalText() const;
    eng::Routine WaitForTables();

    std::vector<std::string> _listArgument;
    eng::RoutineHandle _waitRoutine;
    /// Key of this label's font listener while it is enabled; 0 when none.
    int _nFontListener = 0;
};
