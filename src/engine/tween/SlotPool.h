#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

/// Reusable slots in blocks of fixed size: a slot never moves (so a record stays put while callbacks
/// make new ones), is named by index + generation, and a released slot's old names stop resolving.
/// Taking a slot allocates nothing unless every slot is in use, when one more block is added.
template <typename T> class SlotPool {
public:
    /// Slots per block.
    static constexpr std::uint32_t kBlockSize = 64;

    /// Makes sure at least `count` slots exist (whole blocks); never shrinks.
    void Reserve(std::size_t count) {
        while (Capacity() < count) {
            AddBlock();
        }
    }
    /// Slots made so far, and of those the ones in use.
    [[nodiscard]] std::size_t Capacity() const { return _blocks.size() * kBlockSize; }
    [[nodiscard]] std::size_t UsedCount() const { return Capacity() - _free.size(); }

    /// Takes a free slot, adding a block when none is left (`grew` tells). Returns the slot's index; its
    /// new generation is `GenerationOf(index)`. The value keeps whatever its last user left in it.
    std::uint32_t Acquire(bool& grew) {
        grew = _free.empty();
        if (grew) {
            AddBlock();
        }
        const std::uint32_t index = _free.back();
        _free.pop_back();
        Slot& slot = SlotAt(index);
        slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
        slot.used = true;
        return index;
    }
    /// Gives a slot back; names of it stop resolving.
    void Release(std::uint32_t index) {
        SlotAt(index).used = false;
        _free.push_back(index);
    }

    /// The value of a slot in use under that generation, else null.
    [[nodiscard]] T* Resolve(std::uint32_t index, std::uint32_t generation) {
        if (index >= Capacity()) {
            return nullptr;
        }
        Slot& slot = SlotAt(index);
        return slot.used && slot.generation == generation ? &slot.value : nullptr;
    }
    [[nodiscard]] const T* Resolve(std::uint32_t index, std::uint32_t generation) const {
        return const_cast<SlotPool*>(this)->Resolve(index, generation);
    }
    /// The generation a slot was last taken under.
    [[nodiscard]] std::uint32_t GenerationOf(std::uint32_t index) const { return SlotAt(index).generation; }
    /// The value of a slot known to be in use.
    [[nodiscard]] T& At(std::uint32_t index) { return SlotAt(index).value; }

private:
    struct Slot {
        T value{};
        std::uint32_t generation = 0;
        bool used = false;
    };

    void AddBlock() {
        const auto first = static_cast<std::uint32_t>(Capacity());
        _blocks.push_back(std::make_unique<Slot[]>(kBlockSize));
        // Lowest index on top, so slots are handed out in order.
        for (std::uint32_t i = kBlockSize; i-- > 0;) {
            _free.push_back(first + i);
        }
    }
    [[nodiscard]] Slot& SlotAt(std::uint32_t index) const {
        return _blocks[index / kBlockSize][index % kBlockSize];
    }

    std::vector<std::unique_ptr<Slot[]>> _blocks;
    std::vector<std::uint32_t> _free; // a stack: the slot released last is reused first
};

} // namespace eng
