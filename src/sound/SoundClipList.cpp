/*
 * Holds clips by index and reads the named ones from the package when Get first asks for them.
 * Clips given in code go through the same entries, already marked as loaded.
 */
#include "sound/SoundClipList.h"

#include "engine/platform/Platform.h"
#include "frame/Debug.h"

std::shared_ptr<SoundClipList> SoundClipList::FromPackage(const std::vector<std::string>& listName_) {
    auto list = std::make_shared<SoundClipList>();
    for (const std::string& name : listName_) {
        list->_listEntry.push_back({name, nullptr, false});
    }
    return list;
}

std::shared_ptr<SoundClipList> SoundClipList::FromClips(std::vector<eng::AudioClipPtr> listClip_) {
    auto list = std::make_shared<SoundClipList>();
    for (eng::AudioClipPtr& clip : listClip_) {
        // Marked as loaded, so Get does not look for a file even when the clip is null.
        list->_listEntry.push_back({"", std::move(clip), true});
    }
    return list;
}

eng::AudioClipPtr SoundClipList::Get(int nIndex_) {
    // With 12 entries the valid indices are 0 to 11; the NONE value -1 gets null without a log.
    if (nIndex_ < 0 || nIndex_ >= count()) {
        return nullptr;
    }
    Entry& entry = _listEntry[static_cast<std::size_t>(nIndex_)];
    if (!entry.bLoaded) {
        // Set before the read, so a file that fails is tried and logged once, not on every play.
        entry.bLoaded = true;
        entry.clip =
            eng::AudioClip::LoadWav(eng::Platform::packagePath() / "Sounds" / (entry.strFileName + ".wav"));
        if (!entry.clip) {
            Debug::LogError("sound '" + entry.strFileName + "' cannot be read: it stays silent");
        }
    }
    return entry.clip;
}
