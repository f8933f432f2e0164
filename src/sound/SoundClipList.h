#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>
#include <vector>

/// The clips of one channel, indexed by the sound's enumeration value. Clips named by file are read from
/// the package's "Sounds" folder on first use, so the boot reads none; a file that cannot be read is
/// logged once and that sound stays silent.
class SoundClipList {
public:
    /// A list of the package's "Sounds/<name>.wav" files.
    [[nodiscard]] static std::shared_ptr<SoundClipList>
    FromPackage(const std::vector<std::string>& listName_);
    /// A list of clips already made (null entries stay silent).
    [[nodiscard]] static std::shared_ptr<SoundClipList> FromClips(std::vector<eng::AudioClipPtr> listClip_);

    /// The clip at `nIndex_`, read now if it was not yet; null for an index outside the list, an empty
    /// entry or a file that could not be read.
    [[nodiscard]] eng::AudioClipPtr Get(int nIndex_);
    [[nodiscard]] int count() const { return static_cast<int>(_listEntry.size()); }

private:
    struct Entry {
        std::string strFileName; // empty for a clip given in code
        eng::AudioClipPtr clip;
        bool bLoaded = false;
    };

    std::vector<Entry> _listEntry;
};
