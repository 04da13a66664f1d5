#include "plugin/HostNotification.h"

namespace y5 {

thread_local int AudioThreadScope::depth_ = 0;

HostNotificationQueue::HostNotificationQueue() : cells_(new Cell[kCapacity]) {
    for (size_t i = 0; i < kCapacity; ++i)
        cells_[i].sequence.store(i, std::memory_order_relaxed);
}

// A writer claims the cell at the write position when the cell's sequence equals that position
// (the reader has emptied it), fills it and publishes it by setting the sequence one beyond.
bool HostNotificationQueue::Push(const HostNotification& n) {
    size_t position = writePosition_.load(std::memory_order_relaxed);
    for (;;) {
        Cell& cell = cells_[position & (kCapacity - 1)];
        const size_t sequence = cell.sequence.load(std::memory_order_acquire);
        const auto lag = static_cast<intptr_t>(sequence) - static_cast<intptr_t>(position);
        if (lag == 0) {
            if (writePosition_.compare_exchange_weak(position, position + 1, std::memory_order_relaxed)) {
                cell.notification = n;
                cell.sequence.store(position + 1, std::memory_order_release);
                return true;
            }
        } else if (lag < 0) {
            return false; // the cell still holds an undelivered notification: full
        } else {
            position = writePosition_.load(std::memory_order_relaxed);
        }
    }
}

// The reader takes the cell at the read position once it is published and hands it back to the
// writers of the next round.
bool HostNotificationQueue::Pop(HostNotification& n) {
    size_t position = readPosition_.load(std::memory_order_relaxed);
    for (;;) {
        Cell& cell = cells_[position & (kCapacity - 1)];
        const size_t sequence = cell.sequence.load(std::memory_order_acquire);
        const auto lag = static_cast<intptr_t>(sequence) - static_cast<intptr_t>(position + 1);
        if (lag == 0) {
            if (readPosition_.compare_exchange_weak(position, position + 1, std::memory_order_relaxed)) {
                n = cell.notification;
                cell.sequence.store(position + kCapacity, std::memory_order_release);
                return true;
            }
        } else if (lag < 0) {
            return false;
        } else {
            position = readPosition_.load(std::memory_order_relaxed);
        }
    }
}

} // namespace y5
