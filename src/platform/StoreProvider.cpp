/*
 * Hands out one process-wide store, made on first use and guarded by a mutex. Callers receive a
 * shared_ptr, so a store that gets replaced lives on until its last holder lets go.
 */
#include "platform/StoreProvider.h"

#include "platform/SandboxStore.h"

#include <mutex>

namespace platform {

namespace {
std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}
std::shared_ptr<Store>& StoreSlot() {
    static std::shared_ptr<Store> store = std::make_shared<SandboxStore>();
    return store;
}
} // namespace

std::shared_ptr<Store> StoreProvider::Current() {
    std::lock_guard guard(Lock());
    return StoreSlot();
}

void StoreProvider::Use(std::shared_ptr<Store> store_) {
    std::lock_guard guard(Lock());
    StoreSlot() = store_ ? std::move(store_) : std::make_shared<SandboxStore>();
}

} // namespace platform
