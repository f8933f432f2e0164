#pragma once

/// The music tracks; the value is the track's place in the music clip list. The game defines none yet,
/// so nothing starts music, but the channel plays, fades and mutes a track given to it.
enum class E_BGM : int { NONE = -1 };
