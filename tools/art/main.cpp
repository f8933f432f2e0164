// Draws the art kit's contact sheet: glintra-art-sheet [out.png [BAKED_DIR]]. With BAKED_DIR the sheet
// shows the sprites baked there (what the package ships) instead of painting them.
#include "engine/graphics/PngCodec.h"
#include "ui/art/ArtContactSheet.h"
#include "ui/art/BakedArt.h"

#include <filesystem>
#include <iostream>
#include <system_error>

int main(int argc, char** argv) {
    const std::filesystem::path out = argc > 1 ? argv[1] : "contact-sheets/art.png";
    if (argc > 2) {
        art::BakedArt::UseFolder(argv[2]);
    }
    if (out.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(out.parent_path(), error);
        if (error) {
            std::cerr << "cannot create " << out.parent_path() << ": " << error.message() << '\n';
            return 1;
        }
    }
    const eng::TexturePtr sheet = art::ArtContactSheet::Build();
    if (!eng::PngCodec::WriteFile(*sheet, out.string())) {
        return 1;
    }
    std::cout << out.string() << " (" << sheet->Width() << " x " << sheet->Height() << ")\n";
    return 0;
}
