/*
 * Renders, normalises and writes one recipe at a time, so a single clip's samples are held at
 * once. The first failed write ends the run with an empty list, and nothing here removes the files
 * already written.
 */
#include "tools/sfx/SfxExporter.h"

#include "tools/sfx/SoundBank.h"
#include "tools/sfx/Synth.h"
#include "tools/sfx/WavWriter.h"

#include "engine/core/Log.h"

#include <system_error>

namespace sfx {

std::vector<SfxExporter::Entry> SfxExporter::Export(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // A folder that already exists is not an error for create_directories.
    if (error) {
        eng::Log::Error("sfx.Exporter", "cannot create " + folder.string() + ": " + error.message());
        return {};
    }
    const Synth synth;
    const Normalizer normalizer(kTargetLufs, kCeilingDb, Synth::kSampleRate);
    std::vector<Entry> entries;
    for (const SoundRecipe& recipe : SoundBank::All()) {
        std::vector<double> samples = synth.Render(recipe);
        // Apply changes the samples in place, so it has to run before the file is written.
        const Normalizer::Result levels = normalizer.Apply(samples);
        if (!WavWriter::WriteFile(samples, Synth::kSampleRate, folder / (recipe.Name() + ".wav"))) {
            return {};
        }
        entries.push_back({recipe.Name(), static_cast<double>(samples.size()) / Synth::kSampleRate, levels});
    }
    return entries;
}

} // namespace sfx
