#pragma once

#include <filesystem>
#include <string>

namespace platform {

/// The share-sheet stand-in of the desktop, which has no share sheet: the text goes to the clipboard and
/// the file's folder opens in the file manager (through the shell), so the player can post both.
class ShareSheet {
public:
    /// What a share hands over.
    struct Request {
        std::filesystem::path file;
        std::string strSubject;
        std::string strText;
    };

    /// Copies the subject's text and opens the file's folder; true when both worked (each failure logged).
    static bool Share(const Request& request_);
};

} // namespace platform
