// glintra-app-icon: draws the program's icon at every desktop size into an icon-theme tree,
// DIR/<size>x<size>/apps/NAME.png.
#include "tools/art/AppIcon.h"

#include "engine/graphics/PngCodec.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// The result becomes the exit status: 2 for a wrong command line, where a failed icon gives 1.
int Usage() {
    std::fprintf(stderr, "usage: glintra-app-icon --out DIR --name NAME\n");
    return 2;
}

bool WriteIcon(const std::filesystem::path& out, std::string_view name, int size) {
    const std::string edge = std::to_string(size);
    const std::filesystem::path folder = out / (edge + "x" + edge) / "apps";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "cannot create %s: %s\n", folder.c_str(), error.message().c_str());
        return false;
    }
    const eng::TexturePtr icon = art::AppIcon::Render(size);
    // A null icon ends the expression before it is dereferenced.
    return icon && eng::PngCodec::WriteFile(*icon, (folder / (std::string(name) + ".png")).string());
}

} // namespace

int main(int argc, char** argv) {
    std::string_view out;
    std::string_view name;
    // Reads flag and value in pairs. For "--out DIR --name" argc is 4: the loop takes the pair at
    // 1 and stops before the lone flag at 3, which the even argc below then turns down.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        if (flag == "--out") {
            out = argv[i + 1];
        } else if (flag == "--name") {
            name = argv[i + 1];
        } else {
            return Usage();
        }
    }
    if (out.empty() || name.empty() || argc % 2 == 0) {
        return Usage();
    }
    // Stops at the first size that fails; icons already written stay.
    for (const int size : art::AppIcon::SIZES) {
        if (!WriteIcon(out, name, size)) {
            return 1;
        }
    }
    return 0;
}
