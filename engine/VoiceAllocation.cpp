// Note on and note off, voice allocation and stealing, mono and hold, drum keys and exclusive
// groups, the damper, delayed voice starts and the operations that silence timbres and channels.
#include "engine/ToneGenerator.h"

#include <algorithm>

#include "records/CombiRecord.h"
#include "records/GlobalRecord.h"

using namespace y5;

namespace {

// Both bounds are inclusive, so a window of 60 to 60 passes just 60, and one whose bottom lies
// above its top passes nothing.
bool InWindow(int value, int bottom, int top) {
    return bottom <= value && value <= top;
}

} // namespace

// Each timbre that listens to the channel and whose key and velocity windows match gets its own
// note, so one key can start several. Velocity 0 is refused rather than taken as a note off.
void CY5ToneGenerator::NoteOn(int channel, int key, int velocity) {
    if (!performance_ || channel < 0 || channel >= kMidiChannels || key < 0 || key >= kMidiKeys || velocity < 1 ||
        velocity > 127)
        return;
    // The key is recorded before any timbre is tested, even if none plays it, because NoteOff
    // searches this list for the key a mono timbre returns to.
    UpdateHeldKeys(channel, key, velocity);
    for (int t = 0; t < kToneTimbres; ++t) {
        const TimbreRecord& timbre = Timbre(t);
        if (timbre.Get(TimbreRecord::kTimbreOff) || timbre.Get(TimbreRecord::kMidiChannel) != channel ||
            !InWindow(key, timbre.Get(TimbreRecord::kKeyBottom), timbre.Get(TimbreRecord::kKeyTop)) ||
            !InWindow(velocity, timbre.Get(TimbreRecord::kVelocityBottom), timbre.Get(TimbreRecord::kVelocityTop)))
            continue;
        // The transposed key must still be a valid MIDI key: key 120 with a transpose of +12 gives
        // 132 and is skipped. The note is queued under the untransposed key, which is what NoteOff
        // compares.
        if (!InWindow(key + timbre.Get(TimbreRecord::kTranspose), 0, kMidiKeys - 1))
            continue;
        const ProgramRecord& program = Program(t);
        const bool mono = program.Get(ProgramRecord::kMono);
        switch (program.Get(ProgramRecord::kOscMode)) {
        case ProgramRecord::kOscModeSingle:
        case ProgramRecord::kOscModeDouble:
            // Mono clears the timbre's notes, with -1 matching every key, before the new note is
            // queued; the other order would cut the new note as well.
            if (mono)
                DampTimbreKey(t, -1);
            QueueNote(t, key, velocity, -1);
            break;
        case ProgramRecord::kOscModeDrumKit: {
            const int drumKey = FindDrumKey(t, key);
            if (drumKey < 0)
                break;
            const DrumKeyRecord& k = program.DrumKit().Key(drumKey);
            if (!k.Get(DrumKeyRecord::kNoteOnEnabled))
                break;
            const int group = k.Get(DrumKeyRecord::kExclusiveGroup);
            // Mono already clears notes of every group, so the group matters just for polyphonic
            // kits. Group 0 means no group: damping it would make all ungrouped drums cut each
            // other. As with mono, this has to precede QueueNote.
            if (mono)
                DampTimbreKey(t, -1);
            else if (group != 0)
                DampExclusiveGroup(t, group);
            QueueNote(t, key, velocity, group);
            break;
        }
        default:
            break; // any other oscillator mode plays nothing
        }
    }
}

void CY5ToneGenerator::NoteOff(int channel, int key) {
    if (!performance_ || channel < 0 || channel >= kMidiChannels || key < 0 || key >= kMidiKeys)
        return;
    // Updating the list first keeps the released key from being found as its own successor below:
    // it is either gone or, with the damper down, marked held and skipped.
    UpdateHeldKeys(channel, key, 0);
    for (int t = 0; t < kToneTimbres; ++t) {
        if (TimbreChannel(t) != channel)
            continue;
        if (!Program(t).Get(ProgramRecord::kMono)) {
            ReleaseTimbreKey(t, key);
            continue;
        }
        // Last-note priority: the most recently pressed key of this channel that is still down
        // and inside the timbre's windows takes over, if the released key was the sounding one.
        const TimbreRecord& timbre = Timbre(t);
        // New keys are appended, so the list runs from oldest to newest and the last match wins.
        // With 60, 64 and 67 pressed in that order, releasing 67 leaves 64 as the result.
        int32_t found = kNoLink;
        for (int32_t n = heldKeyList_.head; n != kNoLink; n = heldKeys_[n].next) {
            const HeldKeyEntry& h = heldKeys_[n];
            if (h.channel == channel && !h.held &&
                InWindow(h.key, timbre.Get(TimbreRecord::kKeyBottom), timbre.Get(TimbreRecord::kKeyTop)) &&
                InWindow(h.velocity, timbre.Get(TimbreRecord::kVelocityBottom), timbre.Get(TimbreRecord::kVelocityTop)))
                found = n;
        }
        if (found == kNoLink) {
            // With no key to fall back on, every note of the timbre is released, still subject to
            // hold and the damper.
            ReleaseTimbreKey(t, -1);
        } else if (DampTimbreKey(t, key) > 0) {
            // Reached when the released key had an active note. If 60 and 64 are down and 64
            // sounds, releasing 60 finds 64 but frees no note, so 64 carries on without a restart.
            // The successor plays at the velocity it was first pressed with.
            QueueNote(t, heldKeys_[found].key, heldKeys_[found].velocity, -1);
        }
    }
}

// A positive velocity adds the key and 0 releases it. Nodes move between the free list and the
// held list, so nothing is allocated while playing.
void CY5ToneGenerator::UpdateHeldKeys(int channel, int key, int velocity) {
    if (velocity > 0) {
        int32_t n = heldKeyFree_.PopFront(heldKeys_);
        if (n == kNoLink)
            n = heldKeyList_.PopFront(heldKeys_); // forget the oldest key
        // A key pressed twice without a release gets two entries; the release loop walks the whole
        // list and therefore deals with both.
        heldKeys_[n] = HeldKeyEntry{channel, key, velocity, 0, kNoLink};
        heldKeyList_.PushBack(heldKeys_, n);
        return;
    }
    // A release removes the key whatever channel pressed it; with the damper of the releasing
    // channel down it stays listed, marked held.
    const bool damper = DamperDown(channel);
    int32_t prev = kNoLink;
    for (int32_t n = heldKeyList_.head; n != kNoLink;) {
        // The link is read before the node can move, because once on the free list it no longer
        // leads through this one. The same pattern recurs in the other loops that unlink as they
        // go.
        const int32_t next = heldKeys_[n].next;
        if (heldKeys_[n].key == key && !damper) {
            heldKeyList_.Unlink(heldKeys_, n, prev);
            heldKeyFree_.PushBack(heldKeys_, n);
        } else {
            if (heldKeys_[n].key == key)
                heldKeys_[n].held = 1;
            prev = n;
        }
        n = next;
    }
}

// Drops the channel's keys that were let go while the damper was down. Keys without the held mark
// stay listed, so a mono timbre can still return to them.
void CY5ToneGenerator::ClearDamperHolds(int channel) {
    int32_t prev = kNoLink;
    for (int32_t n = heldKeyList_.head; n != kNoLink;) {
        const int32_t next = heldKeys_[n].next;
        if (heldKeys_[n].channel == channel && heldKeys_[n].held) {
            heldKeyList_.Unlink(heldKeys_, n, prev);
            heldKeyFree_.PushBack(heldKeys_, n);
        } else {
            prev = n;
        }
        n = next;
    }
}

// Turns one key into one note, or two for a double program, and queues a delayed start for each.
// An oscillator mode outside the three handled here queues nothing.
void CY5ToneGenerator::QueueNote(int timbre, int key, int velocity, int group) {
    if (!performance_ || timbre < 0 || timbre >= kToneTimbres)
        return;
    const int mode = Program(timbre).Get(ProgramRecord::kOscMode);
    const int channel = TimbreChannel(timbre);
    if (mode == ProgramRecord::kOscModeSingle || mode == ProgramRecord::kOscModeDrumKit) {
        NoteEntry* e = AllocateNote();
        e->timbre = timbre;
        e->channel = channel;
        e->partner = -1;
        e->key = key;
        e->velocity = velocity;
        e->held = 0;
        e->oscillator = 0;
        e->group = group;
        // QueueVoiceStart reads the oscillator and timbre from the entry, so the entry must be
        // filled before the call.
        QueueVoiceStart(e);
    } else if (mode == ProgramRecord::kOscModeDouble) {
        // Both entries are taken before either is filled, so that each can name the other's voice
        // as its partner. The assignments carry over voice, active and next, because the entries
        // are already linked into the active list and losing next would cut it short.
        NoteEntry* a = AllocateNote();
        NoteEntry* b = AllocateNote();
        *a = NoteEntry{a->voice, timbre, channel, b->voice, key, velocity, 0, 0, group, a->active, a->next};
        QueueVoiceStart(a);
        *b = NoteEntry{b->voice, timbre, channel, a->voice, key, velocity, 0, 1, group, b->active, b->next};
        QueueVoiceStart(b);
    }
}

// Returns an entry already on the active list, with its voice damped and any pending start
// cancelled. Its timbre, key and other fields are left over from the previous note until the
// caller overwrites them.
NoteEntry* CY5ToneGenerator::AllocateNote() {
    if (freeNotes_.Empty()) {
        // Every voice has a note: steal the oldest, with its oscillator 2 partner when the
        // partner's entry still belongs to it (an entry freed on its own may have been reused).
        const int32_t head = activeNotes_.head;
        // The partner is a voice number used as an entry index, which works because ResetNoteLists
        // gives entry v voice v.
        const int32_t partner = entries_[head].partner;
        if (entries_[head].oscillator == 0 && partner >= 0 && partner < voiceCount_ && partner != head &&
            entries_[partner].active && entries_[partner].partner == head) {
            // The partner can sit anywhere in the list, so Remove is used without a predecessor.
            // The head stays first meanwhile, which is why it can then be unlinked with kNoLink as
            // its predecessor.
            DampVoice(partner);
            activeNotes_.Remove(entries_, partner);
            freeNotes_.PushBack(entries_, partner);
            entries_[partner].active = false;
        }
        DampVoice(entries_[head].voice);
        MoveToFree(head, kNoLink);
    }

    // The lowest idle voice; failing that, the oldest released note, which may still sound.
    int32_t chosen = kNoLink;
    int32_t chosenPrev = kNoLink;
    int32_t prev = kNoLink;
    // Notes return to the free list in the order they end, not by voice number, so the whole list
    // is scanned. With voices 5, 2 and 7 free and 2 still sounding, voice 5 is chosen.
    for (int32_t i = freeNotes_.head; i != kNoLink; prev = i, i = entries_[i].next) {
        const int voice = entries_[i].voice;
        if (voice < voiceCount_ && !IsVoiceActive(voice) && (chosen == kNoLink || voice < entries_[chosen].voice)) {
            chosen = i;
            chosenPrev = prev;
        }
    }
    if (chosen == kNoLink) {
        chosen = freeNotes_.head;
        chosenPrev = kNoLink;
    }
    freeNotes_.Unlink(entries_, chosen, chosenPrev);
    activeNotes_.PushBack(entries_, chosen);
    NoteEntry& e = entries_[chosen];
    e.active = true;
    e.partner = -1; // the caller fills the entry; until then it is nobody's partner
    // The voice may still be sounding an earlier note; this starts its fade, which runs during the
    // delay before the new start.
    DampVoice(e.voice);
    return &e;
}

void CY5ToneGenerator::QueueVoiceStart(NoteEntry* entry) {
    const int voice = entry->voice;
    // A voice has at most one pending start, since pendingOfVoice_ can record just one node for
    // it.
    CancelPendingStart(voice);
    // The delay matches the number of steps DampVoice spreads its fade over, so the old sound has
    // faded out when the new note begins.
    uint64_t countdown = kVoiceStartDelay;
    if (entry->oscillator == 1) {
        // The record byte is outside input: only 0..99 index the delay table.
        const int delay = std::min<int>(Program(entry->timbre).Get(ProgramRecord::kOsc2Delay), kOsc2DelayCount - 1);
        // The product is truncated to whole samples: at the scale of 41.25 stated with the table,
        // 10 units add 412 samples.
        countdown += static_cast<uint64_t>(kOsc2DelayUnits[delay] * kOsc2DelayScale);
    }
    int32_t n = pendingFree_.PopFront(pending_);
    if (n == kNoLink) {
        n = pendingList_.PopFront(pending_); // drop the oldest pending start
        // The dropped start's voice must lose its link, or a later cancel for that voice would
        // remove a node that now belongs to another.
        pendingOfVoice_[pending_[n].entry] = kNoLink;
        countdown = kVoiceStartDelay;
    }
    pending_[n].entry = voice;
    pending_[n].countdown = countdown;
    pendingList_.PushBack(pending_, n);
    pendingOfVoice_[voice] = n;
}

// Each call takes one off every countdown and starts those that have run out. A countdown of 32 is
// lowered by 31 calls and starts on the 32nd.
void CY5ToneGenerator::RunPendingStarts() {
    int32_t prev = kNoLink;
    for (int32_t n = pendingList_.head; n != kNoLink;) {
        const int32_t next = pending_[n].next;
        if (pending_[n].countdown <= 1) {
            CountOffQuietSamples();
            // StartVoice receives a pointer into the pool, so the node is recycled only after it
            // returns.
            StartVoice(&pending_[n]);
            pendingList_.Unlink(pending_, n, prev);
            pendingFree_.PushBack(pending_, n);
            pendingOfVoice_[pending_[n].entry] = kNoLink;
        } else {
            --pending_[n].countdown;
            prev = n;
        }
        n = next;
    }
}

// Does nothing when the voice has no start queued, so callers need not check first.
void CY5ToneGenerator::CancelPendingStart(int voice) {
    const int32_t n = pendingOfVoice_[voice];
    if (n == kNoLink)
        return;
    pendingList_.Remove(pending_, n);
    pendingFree_.PushBack(pending_, n);
    pendingOfVoice_[voice] = kNoLink;
}

// The lane fades to silence over 32 samples with its pitch and filter frozen.
int CY5ToneGenerator::DampVoice(int voice) {
    if (voice < 0 || voice >= kMaxVoices)
        return 0;
    // This comes before the idle test because an idle voice can have a start waiting; returning
    // first would let that note sound. The result is still 0 in that case.
    CancelPendingStart(voice);
    VoiceBlock& b = blocks_[BlockOf(voice)];
    const int l = LaneOf(voice);
    EnvelopeLanes& eg = b.vdaEg;
    if (eg.state[l] == kEnvIdle)
        return 0;
    eg.state[l] = kEnvRelease;
    // The release segment spans from the current level down to 0, so span equals high. A negative
    // current level counts as 0, which keeps the span from going negative.
    eg.low[l] = 0;
    eg.high[l] = std::max(eg.current[l], 0);
    eg.span[l] = eg.high[l];
    eg.phase[l] = kPhaseEnd;
    eg.rate[l] = kPhaseEnd; // the whole segment in one control period
    eg.direction[l] = 1;
    b.amplitudeTarget[l] = 0.0f;
    // An amplitude of 0.5 spread over 32 steps gives -0.015625 per step.
    b.amplitudeStep[l] = -b.amplitude[l] / static_cast<float>(kVoiceStartDelay);
    b.pitchUpdate[l] = 0;
    return 1;
}

// Frees just this voice's note and returns 1 if it had one. An oscillator partner stays active,
// which is why AllocateNote checks that the partner link points both ways.
int CY5ToneGenerator::FreeVoice(int voice) {
    if (voice < 0 || voice >= voiceCount_ || !entries_[voice].active)
        return 0;
    DampVoice(voice);
    activeNotes_.Remove(entries_, voice);
    freeNotes_.PushBack(entries_, voice);
    entries_[voice].active = false;
    return 1;
}

// prev must be the entry's predecessor in the active list, or kNoLink for the head. The voice is
// not silenced here, so callers damp or release it first. Appending keeps the longest-released
// note at the front.
void CY5ToneGenerator::MoveToFree(int32_t entry, int32_t prev) {
    activeNotes_.Unlink(entries_, entry, prev);
    freeNotes_.PushBack(entries_, entry);
    entries_[entry].active = false;
}

// Damps the released notes that match (their voices may still sound) and damps and frees the
// active notes that match; returns how many active notes were freed.
template <class FreeMatch, class ActiveMatch>
int CY5ToneGenerator::DampEntries(FreeMatch freeMatch, ActiveMatch activeMatch) {
    // Free entries keep the fields of their last note, so they can still match. Running this pass
    // first avoids visiting the notes that the second pass moves here.
    for (int32_t i = freeNotes_.head; i != kNoLink; i = entries_[i].next) {
        if (freeMatch(entries_[i]))
            DampVoice(entries_[i].voice);
    }
    int moved = 0;
    int32_t prev = kNoLink;
    for (int32_t i = activeNotes_.head; i != kNoLink;) {
        const int32_t next = entries_[i].next;
        if (activeMatch(entries_[i])) {
            DampVoice(entries_[i].voice);
            MoveToFree(i, prev);
            ++moved;
        } else {
            prev = i;
        }
        i = next;
    }
    return moved;
}

// Released notes match on the timbre alone, whatever their key, while active ones must also match
// the key unless it is -1. NoteOff relies on the count covering just the active notes.
int CY5ToneGenerator::DampTimbreKey(int timbre, int key) {
    return DampEntries([timbre](const NoteEntry& e) { return e.timbre == timbre; },
                       [timbre, key](const NoteEntry& e) { return e.timbre == timbre && (key == -1 || e.key == key); });
}

// Released notes keep their group, so a drum still ringing after its note off is cut too.
int CY5ToneGenerator::DampExclusiveGroup(int timbre, int group) {
    auto match = [timbre, group](const NoteEntry& e) { return e.timbre == timbre && e.group == group; };
    return DampEntries(match, match);
}

void CY5ToneGenerator::DampTimbre(int timbre) {
    auto match = [timbre](const NoteEntry& e) { return e.timbre == timbre; };
    DampEntries(match, match);
}

// Compares the channel stored when the note was queued, so a note is still found if its timbre has
// since moved to another channel.
void CY5ToneGenerator::DampChannel(int channel) {
    auto match = [channel](const NoteEntry& e) { return e.channel == channel; };
    DampEntries(match, match);
}

// Hold keeps single and double programs sounding through note off; a drum program keeps a key
// unless that key receives note off.
bool CY5ToneGenerator::HoldKeepsNote(int timbre, int key) const {
    const ProgramRecord& program = Program(timbre);
    if (!program.Get(ProgramRecord::kHold))
        return false;
    if (program.Get(ProgramRecord::kOscMode) != ProgramRecord::kOscModeDrumKit)
        return true;
    // A key the kit does not contain counts as kept while hold is on.
    const int drumKey = FindDrumKey(timbre, key);
    return drumKey < 0 || !program.DrumKit().Key(drumKey).Get(DrumKeyRecord::kNoteOffReceived);
}

// Key -1 releases every note of the timbre. Notes kept by hold or the damper stay on the active
// list.
void CY5ToneGenerator::ReleaseTimbreKey(int timbre, int key) {
    if (!performance_ || timbre < 0 || timbre >= kToneTimbres)
        return;
    const bool damperHolds = Timbre(timbre).Get(TimbreRecord::kReceiveDamper) && DamperDown(TimbreChannel(timbre));
    int32_t prev = kNoLink;
    for (int32_t i = activeNotes_.head; i != kNoLink;) {
        NoteEntry& e = entries_[i];
        const int32_t next = e.next;
        bool keep = false;
        if (e.timbre == timbre && (key == -1 || e.key == key)) {
            // A released key is tested for hold first; a release of every key (-1) first lets
            // the damper take the note.
            if (key != -1)
                keep = HoldKeepsNote(timbre, e.key);
            // The order decides what lifting the damper does. A single key kept by hold is not
            // marked held here and sounds on, whereas a release of every key marks it, so
            // ReleaseDamperHeld ends it despite hold.
            if (!keep && damperHolds) {
                e.held = 1;
                keep = true;
            }
            if (!keep && key == -1)
                keep = HoldKeepsNote(timbre, e.key);
            if (!keep) {
                ReleaseVoice(e.voice);
                MoveToFree(i, prev);
                i = next;
                continue;
            }
        }
        prev = i;
        i = next;
    }
}

// Releases the notes marked held without testing hold again. The channel is the timbre's current
// one, not the one stored in the note.
void CY5ToneGenerator::ReleaseDamperHeld(int channel) {
    if (!performance_)
        return;
    int32_t prev = kNoLink;
    for (int32_t i = activeNotes_.head; i != kNoLink;) {
        const int32_t next = entries_[i].next;
        if (entries_[i].held && TimbreChannel(entries_[i].timbre) == channel) {
            ReleaseVoice(entries_[i].voice);
            MoveToFree(i, prev);
        } else {
            prev = i;
        }
        i = next;
    }
}

// Only the bookkeeping is rebuilt; no voice is damped and no pending start is cancelled.
void CY5ToneGenerator::ResetNoteLists() {
    activeNotes_.Clear();
    freeNotes_.Clear();
    // Every entry up to kMaxVoices is reset, but just the first voiceCount_ join the free list, so
    // the rest are not handed out. Entry v always owns voice v, which lets voice numbers serve as
    // entry indices.
    for (int v = 0; v < kMaxVoices; ++v)
        entries_[v] = NoteEntry{v, -1, -1, -1, -1, 0, 0, 0, -1, false, kNoLink};
    for (int v = 0; v < voiceCount_; ++v)
        freeNotes_.PushBack(entries_, v);
    // The held-key pool is sized by the voice count too; keys down are forgotten.
    heldKeyList_.Clear();
    heldKeyFree_.Clear();
    for (int n = 0; n < voiceCount_; ++n)
        heldKeyFree_.PushBack(heldKeys_, n);
}

void CY5ToneGenerator::ResetStartQueue() {
    pendingList_.Clear();
    pendingFree_.Clear();
    // One node per usable voice is enough, as a voice has at most one start pending.
    for (int n = 0; n < voiceCount_; ++n)
        pendingFree_.PushBack(pending_, n);
    // The links must be cleared along with the lists, or CancelPendingStart would try to remove a
    // node that is no longer pending.
    std::fill(std::begin(pendingOfVoice_), std::end(pendingOfVoice_), kNoLink);
}
