#pragma once

#include <mutex>

/// Base of the game's plain managers: one instance per process, made by default construction on first
/// use and kept for the whole run (also across a reset of the application).
template <typename T> class Singleton {
public:
    /// The one instance; safe to read from any thread.
    static T* Instance() {
        std::lock_guard lock(padlock());
        static T instance;
        return &instance;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

private:
    static std::mutex& padlock() {
        static std::mutex mutex;
        return mutex;
    }
};
