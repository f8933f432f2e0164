#pragma once

/// Why the boot stopped, as the player is told it on the start screen; the technical reason goes to the
/// log only.
enum class E_BootFailure {
    NONE = 0,
    NO_CONNECTION = 1,       // the content server was needed and could not be reached
    DAMAGED_FILES = 2,       // the application package's files are missing or broken: reinstall
    FOLDER_NOT_WRITABLE = 3, // the persistent data folder cannot be written
    BROKEN_TABLE = 4,        // a data table is missing or does not parse: reinstall
};
