// The tone generator's note bookkeeping: one NoteEntry per voice in an active and a free list,
// the keys physically held down, and the voices waiting to start. All are fixed pools of index
// linked nodes made at construction; the lists keep their oldest node at the head and append at
// the tail.
#pragma once

#include <cstdint>

namespace y5 {

inline constexpr int32_t kNoLink = -1;

// A singly linked list threaded through a pool of nodes that each have an int32_t `next`.
struct IndexList {
    int32_t head = kNoLink;
    int32_t tail = kNoLink;
    int32_t count = 0;

    void Clear() { *this = IndexList{}; }
    bool Empty() const { return head == kNoLink; }

    template <class Node> void PushBack(Node* nodes, int32_t i) {
        nodes[i].next = kNoLink;
        if (tail == kNoLink)
            head = i;
        else
            nodes[tail].next = i;
        tail = i;
        ++count;
    }

    // Removes node i, whose predecessor is prev (kNoLink for the head).
    template <class Node> void Unlink(Node* nodes, int32_t i, int32_t prev) {
        const int32_t next = nodes[i].next;
        if (prev == kNoLink)
            head = next;
        else
            nodes[prev].next = next;
        if (tail == i)
            tail = prev;
        nodes[i].next = kNoLink;
        --count;
    }

    // Removes node i wherever it is; false when it is not in the list.
    template <class Node> bool Remove(Node* nodes, int32_t i) {
        int32_t prev = kNoLink;
        for (int32_t n = head; n != kNoLink; prev = n, n = nodes[n].next) {
            if (n == i) {
                Unlink(nodes, n, prev);
                return true;
            }
        }
        return false;
    }

    template <class Node> int32_t PopFront(Node* nodes) {
        const int32_t i = head;
        if (i != kNoLink)
            Unlink(nodes, i, kNoLink);
        return i;
    }
};

} // namespace y5

// One note's claim on a voice. Entry v always belongs to voice v.
struct NoteEntry {
    int32_t voice;
    int32_t timbre;      // 0..8
    int32_t channel;     // the timbre's MIDI channel at note-on time
    int32_t partner;     // the other oscillator's voice of a double program, or -1
    int32_t key;         // as received, before transposition
    int32_t velocity;    // 1..127
    uint32_t held;       // held by the damper
    uint32_t oscillator; // 0 oscillator 1 (also single and drum programs), 1 oscillator 2
    int32_t group;       // drum exclusive group: 0 none, -1 not a drum note
    bool active;         // in the active list (else the free list)
    int32_t next;
};

// A key physically held down; the list is used for the last-note priority of mono programs.
struct HeldKeyEntry {
    int32_t channel;
    int32_t key;
    int32_t velocity;
    int32_t held; // released while the damper was down
    int32_t next;
};

// A voice waiting to start: 32 samples after its note (so that a stolen voice fades out first),
// plus the oscillator 2 delay.
struct PendingStart {
    int32_t entry;      // the NoteEntry (= voice) to start
    uint64_t countdown; // samples
    int32_t next;
};
