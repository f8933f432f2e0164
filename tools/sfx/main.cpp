// glintra-sfx: writes every sound effect and skin tap note of the game as WAV files.
#include "tools/sfx/SfxExporter.h"

#include <cstdio>
#include <string_view>
#include <vector>

namespace {

// Returns exit code 2 for a bad command line, apart from the 1 that main returns when the export
// yields nothing.
int Usage() {
    std::fprintf(stderr, "usage: glintra-sfx --out DIR [--quiet]\n");
    return 2;
}

// The column widths of the heading and the rows must match, or the table no longer lines up.
void PrintTable(const std::vector<sfx::SfxExporter::Entry>& entries) {
    std::printf("%-20s %7s %8s %8s %7s\n", "sound", "seconds", "LUFS", "peak dB", "gain dB");
    for (const sfx::SfxExporter::Entry& entry : entries) {
        std::printf("%-20s %7.3f %8.2f %8.2f %7.2f%s\n", entry.name.c_str(), entry.seconds,
                    entry.levels.loudnessAfter, entry.levels.peakDb, entry.levels.gainDb,
                    entry.levels.peakLimited ? "  (peak-limited)" : "");
    }
}

} // namespace

int main(int argc, char** argv) {
    std::string_view out;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A final --out without a value fails this test and ends in Usage. The view stays valid
        // because argv lives as long as main.
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--quiet") {
            quiet = true;
        } else {
            return Usage();
        }
    }
    if (out.empty()) {
        return Usage();
    }
    const std::vector<sfx::SfxExporter::Entry> entries = sfx::SfxExporter::Export(out);
    // An empty list is the only sign of a failed export here.
    if (entries.empty()) {
        return 1;
    }
    if (!quiet) {
        PrintTable(entries);
    }
    return 0;
}
