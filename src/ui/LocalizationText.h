#pragma once

#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"

/// The interface's text label: given a string-table id, it shows that text in the current language and
/// font when it is enabled and when the language changes. Enabled before the tables are loaded, it
/// checks every 0.2 s until they are.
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
    /// Fills font and text now when the font and table managers are up and the texts are loaded, else
    /// as soon as a check finds them.
    void LocalizationLanguage();
    /// Takes the font of its type and the text of its id in the current language.
    void SetFontAndText();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    [[nodiscard]] static bool IsReady();
    eng::Routine WaitForTables();

    eng::RoutineHandle _waitRoutine;
    /// Key of this label's font listener while it is enabled; 0 when none.
    int _nFontListener = 0;
};
