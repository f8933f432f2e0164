// The settings file, read from a folder as the program reads the package's and the overrides'.
#include "FuzzInput.h"

#include "frame/GameSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzz::WriteScratch(GameSettings::FILE_NAME, data, size);
    GameSettings settings;
    if (settings.Load(file.parent_path(), {})) {
        [[maybe_unused]] const std::string described = settings.Describe();
        [[maybe_unused]] const std::string server = settings.GetString("content.serverUrl");
        [[maybe_unused]] const int timeout = settings.GetInt("net.requestTimeoutSeconds", 60);
    }
    return 0;
}
