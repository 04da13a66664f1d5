// MIDI dispatch: every message reaches the tone generator at once; what concerns the model
// (monitors, note and controller learn, the controller map, bank and program changes, the rotary
// speed, the activity lights) waits in the model-event ring for the start of a render block that
// holds the state lock, and behind it in the backlog while the ring is full. Both are filled under
// the host lock alone, so the audio thread never waits for the editor to receive MIDI.
#include <algorithm>
#include <bit>
#include <iterator>
#include <utility>

#include "engine/ValueConversion.h"
#include "engine/fx/Y5fx.h"
#include "plugin/Y5Host.h"

namespace {

// The model's events are numbered like the tone generator's, and a control change for the
// controller map and learn after them; a backlog fold marks the events it takes out.
using Kind = ToneGenEventKind;
constexpr int32_t kMappedControllerKind = 64;
constexpr int32_t kFoldedKind = -1;

constexpr int32_t kRotarySpeakerType = 25;
constexpr int32_t kRotarySpeedParam = 27; // 0 slow, 1 fast
constexpr int32_t kRingMask = QueuedMidiRing::kSize - 1;
static_assert((QueuedMidiRing::kSize & kRingMask) == 0);

// Controller values 0..127 onto the ranges of the mapped targets.
constexpr float kToLevel = 0.78125f; // 0..99
constexpr float kToPan = 0.7890625f; // 0..100, also the offsets before -50
constexpr int32_t kOffsetCentre = 50;

// The global receive filters, as the tone generator applies them too (none for the messages every
// setting lets through).
enum class Filter { kNone, kControl, kProgram, kAfterTouch };

bool Passes(const GlobalRecord& globals, Filter filter) {
    switch (filter) {
    case Filter::kControl:
        return globals.Get(GlobalRecord::kFilterControl) != 0;
    case Filter::kProgram:
        return globals.Get(GlobalRecord::kFilterProgram) != 0;
    case Filter::kAfterTouch:
        return globals.Get(GlobalRecord::kFilterAfterTouch) != 0;
    default:
        return true;
    }
}

// The controllers the model queues as they come, each with the receive filter that must let it
// through (none for the channel-mode messages, which carry no value).
struct QueuedController {
    uint8_t first, last; // controller numbers
    Kind kind;
    Filter filter;
};
constexpr QueuedController kQueuedControllers[] = {
    {1, 1, Kind::Modulation, Filter::kControl},   {2, 2, Kind::Controller2, Filter::kControl},
    {7, 7, Kind::Volume, Filter::kControl},       {32, 32, Kind::BankSelect, Filter::kProgram},
    {64, 64, Kind::Damper, Filter::kControl},     {92, 92, Kind::Controller92, Filter::kControl},
    {120, 120, Kind::AllSoundOff, Filter::kNone}, {121, 121, Kind::ResetControllers, Filter::kNone},
    {123, 127, Kind::AllNotesOff, Filter::kNone},
};

const QueuedController* FindQueuedController(uint8_t controller) {
    for (const QueuedController& c : kQueuedControllers)
        if (controller >= c.first && controller <= c.last)
            return &c;
    return nullptr;
}

// The channel messages whose last value the tone generator keeps and a reset of all controllers
// clears, in the slots of ToneGenControllerRecord; the controller number only for control changes.
struct KeptMessage {
    uint8_t type;
    uint8_t controller;
    Filter filter;
};
constexpr KeptMessage kKeptMessages[] = {
    {0xB0, 1, Filter::kControl},    {0xB0, 2, Filter::kControl},  {0xB0, 7, Filter::kControl},
    {0xB0, 10, Filter::kControl},   {0xB0, 11, Filter::kControl}, {0xB0, 64, Filter::kControl},
    {0xB0, 92, Filter::kControl},   {0xB0, 32, Filter::kProgram}, {0xC0, 0, Filter::kProgram},
    {0xD0, 0, Filter::kAfterTouch}, {0xE0, 0, Filter::kNone},
};
static_assert(std::size(kKeptMessages) == y5::ToneGenControllerRecord::kSlots);

bool IsProgramOrBank(int32_t kind) {
    return kind == static_cast<int32_t>(Kind::ProgramChange) || kind == static_cast<int32_t>(Kind::BankSelect);
}

// The fold slots of a channel: the mapped controllers by number, poly pressure by key, NRPN
// values by number (0..5 / 0..7), then one slot per controller kind of a single value.
constexpr int32_t kPolyPressureSlots = 128, kNrpnSlots = 256, kSingleValueSlots = 304;
static_assert(kSingleValueSlots + static_cast<int32_t>(Kind::PitchBend) < y5::QueuedMidiBacklog::kFoldSlots);

// The fold slot of an event whose last value per channel stands for all before it, else -1.
int32_t FoldSlot(const QueuedMidiEvent& event) {
    if (event.kind == kMappedControllerKind)
        return event.d1 & 0x7F;
    switch (static_cast<Kind>(event.kind)) {
    case Kind::PolyPressure:
        return kPolyPressureSlots + (event.d1 & 0x7F);
    case Kind::NrpnValue:
        return kNrpnSlots + 8 * (event.d1 % 6) + (event.d2 & 7);
    case Kind::Modulation:
    case Kind::Controller2:
    case Kind::BendRange:
    case Kind::Volume:
    case Kind::Damper:
    case Kind::Controller92:
    case Kind::PitchBend:
        return kSingleValueSlots + event.kind;
    default:
        return -1;
    }
}

// Keeps, within each stretch of the backlog between two program or bank changes, only the last
// event of each channel and fold slot, where it stands. The earlier ones would be overwritten by
// it, and keeping the last in its place keeps the order in which different controllers last moved
// (which a learn follows). Nothing moves across a program or bank change, whose load may reset or
// replace what the controllers set.
void FoldBacklog(y5::QueuedMidiBacklog& backlog) {
    uint32_t* seen = backlog.foldStamps.get();
    std::fill_n(seen, y5::kMidiChannelCount * y5::QueuedMidiBacklog::kFoldSlots, 0u);
    uint32_t stretch = 1;
    for (int32_t i = backlog.write - 1; i >= backlog.read; --i) {
        QueuedMidiEvent& event = backlog.events[i];
        if (IsProgramOrBank(event.kind)) {
            ++stretch;
            continue;
        }
        const int32_t slot = FoldSlot(event);
        if (slot < 0)
            continue;
        uint32_t& stamp = seen[(event.channel & 0x0F) * y5::QueuedMidiBacklog::kFoldSlots + slot];
        if (stamp == stretch)
            event.kind = kFoldedKind;
        else
            stamp = stretch;
    }
    int32_t kept = 0;
    for (int32_t i = backlog.read; i < backlog.write; ++i)
        if (backlog.events[i].kind != kFoldedKind)
            backlog.events[kept++] = backlog.events[i];
    backlog.read = 0;
    backlog.write = backlog.writeAfterFold = kept;
}

// Where the backlog stops taking events of the kind: program and bank changes have the last slots
// to themselves.
int32_t BacklogLimit(const QueuedMidiEvent& event) {
    using B = y5::QueuedMidiBacklog;
    return IsProgramOrBank(event.kind) ? B::kSize : B::kSize - B::kProgramReserve;
}

// Folds a full backlog, but only after an eighth of it has come since the last fold, so that a
// backlog that folds to nearly full does not fold again for each event.
void PushBacklog(y5::QueuedMidiBacklog& backlog, const QueuedMidiEvent& event) {
    const int32_t limit = BacklogLimit(event);
    if (backlog.write >= limit && backlog.write - backlog.writeAfterFold >= y5::QueuedMidiBacklog::kSize / 8)
        FoldBacklog(backlog);
    if (backlog.write >= limit) {
        ++backlog.lost;
        return;
    }
    backlog.events[backlog.write++] = event;
}

void CountUp(uint16_t& count) {
    if (count < UINT16_MAX)
        ++count;
}

} // namespace

void CY5Host::ProcessMidiMessage(uint8_t status, uint8_t data1, uint8_t data2, int32_t /*frameOffset*/) {
    y5::GuardScope lock(guard_);
    toneGenerator_.ReceiveMidi(status, data1, data2, 0);
    if (status <= 0xEF) {
        ++midiSerial_;
        KeepToneGenController(status, data1, data2);
        QueueMidiForModel(status, data1, data2, 0);
    }
}

void CY5Host::KeepToneGenController(uint8_t status, uint8_t data1, uint8_t data2) {
    if (!(status & 0x80))
        return;
    const auto type = static_cast<uint8_t>(status & 0xF0);
    data1 &= 0x7F;
    data2 &= 0x7F;
    for (int slot = 0; slot < y5::ToneGenControllerRecord::kSlots; ++slot) {
        const KeptMessage& kept = kKeptMessages[slot];
        if (kept.type != type || (type == 0xB0 && kept.controller != data1))
            continue;
        if (!Passes(globals_, kept.filter))
            return;
        y5::ToneGenControllerRecord& record = toneGenControllers_[status & 0x0F];
        record.value[slot] = type == 0xB0 ? data2 : type == 0xE0 ? static_cast<uint16_t>(data1 | data2 << 7) : data1;
        record.serial[slot] = midiSerial_;
        return;
    }
}

// The tone generator took every message at once, the model applies a program change only now: a
// load that resets controllers (a combi's on every channel) would take back what came after the
// program change. Those values go to the tone generator again, behind the load's reset.
void CY5Host::ReapplyLaterControllers(uint64_t serial) {
    for (int channel = 0; channel < y5::kMidiChannelCount; ++channel) {
        const y5::ToneGenControllerRecord& record = toneGenControllers_[channel];
        for (int slot = 0; slot < y5::ToneGenControllerRecord::kSlots; ++slot) {
            if (record.serial[slot] <= serial)
                continue;
            const KeptMessage& kept = kKeptMessages[slot];
            const uint16_t value = record.value[slot];
            const auto status = static_cast<uint8_t>(kept.type | channel);
            if (kept.type == 0xB0)
                toneGenerator_.ReceiveMidi(status, kept.controller, static_cast<uint8_t>(value), 0);
            else
                toneGenerator_.ReceiveMidi(status, static_cast<uint8_t>(value & 0x7F), static_cast<uint8_t>(value >> 7),
                                           0);
        }
    }
}

// System messages have no channel nibble to replace.
void CY5Host::SendMidiToCurrentTimbre(uint8_t status, uint8_t data1, uint8_t data2, int32_t frameOffset) {
    if (status >= 0x80 && status < 0xF0) {
        const auto channel = static_cast<uint8_t>(GetTimbreParameter(GetCurrentTimbre(), kTimbreMidiChannel) & 0x0F);
        status = static_cast<uint8_t>((status & 0xF0) | channel);
    }
    ProcessMidiMessage(status, data1, data2, frameOffset);
}

void CY5Host::AllNotesOff() {
    {
        y5::GuardScope lock(guard_);
        for (int32_t t = 0; t < y5::kToneTimbres; ++t)
            toneGenerator_.DampTimbre(t);
    }
    for (int32_t note = 0; note < 128; ++note)
        NotifyListeners(&CY5HostListener::OnMonitorNoteOff, note, 0);
}

int32_t CY5Host::LiveTimbreChannel(int32_t timbre) const {
    return live_.Copy().Timbre(static_cast<size_t>(timbre)).Get(TimbreRecord::kMidiChannel);
}

bool CY5Host::LiveTimbreReceives(int32_t timbre, const y5::BitField& filter) const {
    return live_.Copy().Timbre(static_cast<size_t>(timbre)).Get(filter) != 0;
}

bool CY5Host::AnyTimbreReceives(int32_t channel, const y5::BitField& filter) const {
    for (int32_t t = 0; t < kTimbreCount; ++t)
        if (LiveTimbreChannel(t) == channel && LiveTimbreReceives(t, filter))
            return true;
    return false;
}

bool CY5Host::CurrentTimbreOnChannel(int32_t channel) {
    const int32_t current = GetCurrentTimbre();
    return current >= 0 && current < kTimbreCount && LiveTimbreChannel(current) == channel;
}

// An audition keeps its timbre's activity light dark: a program audition plays on the current
// timbre (and with its solo option on silences the others), a combi audition replaces them all.
void CY5Host::NotifyMidiActivity(int32_t channel) {
    int32_t skipped = -1;
    if (auditionFlags_.program) {
        if (programAuditionSolo_)
            return;
        skipped = GetCurrentTimbre();
    } else if (auditionFlags_.combi) {
        return;
    }
    for (int32_t t = 0; t < kTimbreCount; ++t)
        if (t != skipped && LiveTimbreChannel(t) == channel)
            NotifyListeners(&CY5HostListener::OnTimbreMidiActivity, t);
}

void CY5Host::QueueMidiForModel(uint8_t status, uint8_t data1, uint8_t data2, int32_t frame) {
    const int32_t channel = status & 0x0F;
    midiActivity_ |= static_cast<uint16_t>(1u << channel);
    if (!(status & 0x80))
        return; // a data byte
    data1 &= 0x7F;
    data2 &= 0x7F;
    auto queueKind = [&](int32_t kind, uint8_t d1, uint8_t d2 = 0, uint8_t d3 = 0) {
        QueuedMidiEvent e{};
        e.frame = frame;
        e.channel = channel;
        e.kind = kind;
        e.d1 = d1;
        e.d2 = d2;
        e.d3 = d3;
        e.serial = midiSerial_;
        QueueModelEvent(e);
    };
    auto queue = [&](Kind kind, uint8_t d1, uint8_t d2 = 0, uint8_t d3 = 0) {
        queueKind(static_cast<int32_t>(kind), d1, d2, d3);
    };
    // A receive filter that is on lets its messages through.
    const bool controls = Passes(globals_, Filter::kControl);
    const bool programs = Passes(globals_, Filter::kProgram);
    const bool afterTouch = Passes(globals_, Filter::kAfterTouch);

    switch (status & 0xF0) {
    case 0x80:
        queue(Kind::Note, data1, 0);
        break;
    case 0x90:
        queue(Kind::Note, data1, data2);
        break;
    case 0xA0:
        if (afterTouch)
            queue(Kind::PolyPressure, data1, data2);
        break;
    case 0xC0:
        if (programs)
            queue(Kind::ProgramChange, data1);
        break;
    case 0xE0:
        queue(Kind::PitchBend, data1, data2);
        break;
    case 0xB0: {
        queueKind(kMappedControllerKind, data1, data2);
        y5::MidiSelectionState& selection = midiSelection_[channel];
        using S = y5::MidiSelectionState;
        if (const QueuedController* queued = FindQueuedController(data1)) {
            if (queued->filter == Filter::kNone)
                queue(queued->kind, 0);
            else if (Passes(globals_, queued->filter))
                queue(queued->kind, data2);
            break;
        }
        switch (data1) {
        case 6:
            if (!controls)
                break;
            if (selection.parameterMode == S::kRpn && selection.rpnMsb == 0 && selection.rpnLsb == 0)
                queue(Kind::BendRange, data2);
            else if (selection.parameterMode == S::kNrpn && selection.nrpnMsb <= 5 && selection.nrpnLsb <= 7)
                queue(Kind::NrpnValue, selection.nrpnMsb, selection.nrpnLsb, data2);
            break;
        case 98:
        case 99:
            if (controls) {
                selection.parameterMode = S::kNrpn;
                (data1 == 98 ? selection.nrpnLsb : selection.nrpnMsb) = data2;
            }
            break;
        case 100:
        case 101:
            if (controls) {
                selection.parameterMode = S::kRpn;
                (data1 == 100 ? selection.rpnLsb : selection.rpnMsb) = data2;
            }
            break;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
}

// The ring while nothing waits in the backlog, else the backlog, so that the events stay in
// order. A full ring, or a backlog that takes no more of the event's kind, is never overwritten:
// what waits is applied first when the state lock can be had at once.
void CY5Host::QueueModelEvent(const QueuedMidiEvent& event) {
    QueuedMidiRing& ring = *queuedMidi_;
    const bool full =
        midiBacklog_.Count() > 0 ? midiBacklog_.write >= BacklogLimit(event) : ring.count >= QueuedMidiRing::kSize;
    if (full) {
        const y5::TryGuardScope state(stateGuard_);
        if (state.Held())
            ProcessQueuedMidi();
    }
    if (midiBacklog_.Count() > 0 || ring.count >= QueuedMidiRing::kSize) {
        PushBacklog(midiBacklog_, event);
        return;
    }
    ring.slots[ring.write & kRingMask] = event;
    ring.write = (ring.write + 1) & kRingMask;
    ++ring.count;
}

// Each entry is taken off the ring or the backlog before it is applied, so that what applying it
// queues (a load resetting controllers) waits for the next block and a full ring drained meanwhile
// stays sound. The backlog holds what came after the ring's entries.
void CY5Host::ProcessQueuedMidi() {
    for (uint16_t channels = std::exchange(midiActivity_, 0); channels; channels &= channels - 1)
        NotifyMidiActivity(std::countr_zero(channels));
    QueuedMidiRing& ring = *queuedMidi_;
    y5::QueuedMidiBacklog& backlog = midiBacklog_;
    int32_t fromBacklog = backlog.Count();
    for (int32_t pending = ring.count; pending > 0 && ring.count > 0; --pending) {
        const QueuedMidiEvent event = ring.slots[ring.read & kRingMask];
        ring.read = (ring.read + 1) & kRingMask;
        --ring.count;
        ApplyQueuedMidi(event);
    }
    for (; fromBacklog > 0 && backlog.Count() > 0; --fromBacklog) {
        const QueuedMidiEvent event = backlog.events[backlog.read++];
        if (backlog.Count() == 0)
            backlog.read = backlog.write = backlog.writeAfterFold = 0;
        ApplyQueuedMidi(event);
    }
}

void CY5Host::ApplyQueuedMidi(const QueuedMidiEvent& event) {
    const int32_t channel = event.channel & 0x0F;
    if (event.kind == kMappedControllerKind) {
        LearnController(channel, event.d1);
        if (AnyTimbreReceives(channel, TimbreRecord::kReceiveControlChange))
            ApplyMappedController(channel, event.d1, event.d2);
        return;
    }
    switch (static_cast<Kind>(event.kind)) {
    case Kind::Note:
        if (event.d2 > 0)
            ApplyNoteOnMonitors(channel, event.d1 & 0x7F, event.d2 & 0x7F);
        else
            ApplyNoteOffMonitors(channel, event.d1 & 0x7F);
        break;
    case Kind::Modulation:
        if (CurrentTimbreOnChannel(channel) &&
            LiveTimbreReceives(GetCurrentTimbre(), TimbreRecord::kReceiveControlChange))
            NotifyListeners(&CY5HostListener::OnMonitorModulation, 1, static_cast<int32_t>(event.d1));
        break;
    case Kind::PitchBend:
        if (CurrentTimbreOnChannel(channel))
            NotifyListeners(&CY5HostListener::OnMonitorPitchBend, static_cast<int32_t>(event.d1),
                            static_cast<int32_t>(event.d2));
        break;
    case Kind::AllSoundOff:
        NotifyListeners(&CY5HostListener::OnMonitorAllSoundOff);
        break;
    case Kind::AllNotesOff:
        NotifyListeners(&CY5HostListener::OnMonitorAllNotesOff);
        break;
    case Kind::BankSelect:
        ApplyBankSelect(channel, event.d1);
        break;
    case Kind::ProgramChange:
        ApplyProgramChange(channel, event.d1);
        ReapplyLaterControllers(event.serial);
        break;
    case Kind::Controller92:
        ApplyRotarySpeed(channel, event.d1 >= 64);
        break;
    default:
        break; // the tone generator has them already
    }
}

void CY5Host::ApplyNoteOnMonitors(int32_t channel, int32_t note, int32_t velocity) {
    const PerformanceCopy& live = live_.Copy();
    bool matched = false;
    for (int32_t t = 0; t < kTimbreCount; ++t) {
        if (LiveTimbreChannel(t) != channel)
            continue;
        matched = true;
        if (GetDrumKeyFollowsNote(t)) {
            const int32_t key = note + globals_.Get(GlobalRecord::kKeyTranspose) +
                                live.Timbre(t).Get(TimbreRecord::kTranspose) +
                                12 * live.Program(t).Get(ProgramRecord::kOsc1Octave);
            SetDrumEditKey(t, key);
        }
        // Slots 2 and 3 learn a velocity, the others a key.
        for (int32_t slot = 0; slot < 8; ++slot)
            if (noteLearn_[slot])
                NotifyListeners(y5::kTimbreMonitorNotices[slot], t, slot == 2 || slot == 3 ? velocity : note);
        NotifyListeners(&CY5HostListener::OnTimbreNoteMonitor, t, note);
        NotifyListeners(&CY5HostListener::OnTimbreVelocityMonitor, t, velocity);
    }
    if (matched) {
        y5::MidiMonitorTable& monitor = midiMonitors_[channel];
        y5::MidiMonitorTable::KeyState& key = monitor.keys[note];
        CountUp(monitor.heldPerKey[note]);
        if (monitor.totalHeld < UINT32_MAX)
            ++monitor.totalHeld;
        CountUp(monitor.heldPerVelocity[velocity]);
        CountUp(key.count);
        // A key struck again while held: the velocity it held goes off.
        if (key.velocity != 0)
            for (int32_t t = 0; t < kTimbreCount; ++t)
                if (LiveTimbreChannel(t) == channel)
                    NotifyListeners(&CY5HostListener::OnTimbreVelocityOffMonitor, t,
                                    static_cast<int32_t>(key.velocity));
        key.velocity = static_cast<uint8_t>(velocity);
    }
    if (CurrentTimbreOnChannel(channel))
        NotifyListeners(&CY5HostListener::OnMonitorNoteOn, note, velocity);
}

void CY5Host::ApplyNoteOffMonitors(int32_t channel, int32_t note) {
    bool matched = false;
    for (int32_t t = 0; t < kTimbreCount; ++t) {
        if (LiveTimbreChannel(t) == channel) {
            matched = true;
            NotifyListeners(&CY5HostListener::OnTimbreNoteOffMonitor, t, note);
        }
    }
    if (!matched)
        return;
    y5::MidiMonitorTable& monitor = midiMonitors_[channel];
    monitor.totalHeld -= std::min<uint32_t>(monitor.totalHeld, monitor.heldPerKey[note]);
    monitor.heldPerKey[note] = 0;
    // Every key showing this key's velocity gives it up with it.
    const uint8_t velocity = monitor.keys[note].velocity;
    for (int32_t k = 0; k < y5::kMidiNoteCount; ++k)
        if (k != note && monitor.keys[k].velocity == velocity)
            monitor.keys[k] = {};
    monitor.keys[note] = {};
    monitor.heldPerVelocity[velocity & 0x7F] = 0;
    for (int32_t t = 0; t < kTimbreCount; ++t)
        if (LiveTimbreChannel(t) == channel)
            NotifyListeners(&CY5HostListener::OnTimbreVelocityOffMonitor, t, static_cast<int32_t>(velocity));
    NotifyListeners(&CY5HostListener::OnMonitorNoteOff, note, 0);
}

// In Combi mode the global channel selects combis; on any other channel a bank select waits only
// where a timbre takes program changes.
void CY5Host::ApplyBankSelect(int32_t channel, int32_t bank) {
    const bool combiChannel = GetEffectiveMode() == kModeCombi && channel == globals_.Get(GlobalRecord::kMidiChannel);
    if (!combiChannel && !AnyTimbreReceives(channel, TimbreRecord::kReceiveProgramChange))
        return;
    y5::MidiSelectionState& selection = midiSelection_[channel];
    selection.pendingBank = bank;
    selection.pendingBankSelect = 1;
}

void CY5Host::ApplyProgramChange(int32_t channel, int32_t program) {
    y5::MidiSelectionState& selection = midiSelection_[channel];
    const bool pending = selection.pendingBankSelect != 0;
    const int32_t pendingBank = selection.pendingBank;
    const uint32_t mode = GetEffectiveMode();
    if (mode == kModeCombi && channel == globals_.Get(GlobalRecord::kMidiChannel)) {
        LoadCombi(pending ? pendingBank : combiView_.Get(ModeViewState::Combi::kBank), program);
    } else {
        // Program mode has the one timbre 0.
        const int32_t timbres = mode == kModeProgram ? 1 : kTimbreCount;
        for (int32_t t = 0; t < timbres; ++t) {
            if (LiveTimbreChannel(t) != channel || !LiveTimbreReceives(t, TimbreRecord::kReceiveProgramChange))
                continue;
            const int32_t bank = pending ? pendingBank : live_.Copy().Timbre(t).Get(TimbreRecord::kBank);
            LoadProgramToTimbre(t, bank, program, 1);
        }
    }
    selection.pendingBankSelect = 0;
}

// Controller 92 switches rotary speakers: those of the master section on the global channel, and
// those of the insert sections of the buses on the channel.
void CY5Host::ApplyRotarySpeed(int32_t channel, bool fast) {
    const int32_t speed = fast ? 1 : 0;
    y5::LivePerformance::Writer live = live_.Write();
    auto apply = [&](int32_t section) {
        for (int32_t unit = 0; unit < 2; ++unit)
            if (live_.SectionValue(section, kFxSectionUnit, kFxSectionFx1Type + unit) == kRotarySpeakerType)
                live.PushValue(section, unit, kRotarySpeedParam, speed);
    };
    if (channel == globals_.Get(GlobalRecord::kMidiChannel))
        apply(y5::LivePerformance::kMasterSection);
    for (int32_t bus = 0; bus < y5::kToneTimbres; ++bus)
        if (LiveTimbreChannel(bus) == channel)
            apply(bus + 1);
}

// The controller map: the entry of the controller names the TimbreParamId it drives on every
// timbre on the channel. The performance offsets are host automation parameters and go out as
// such, to timbres that take control changes.
void CY5Host::ApplyMappedController(int32_t channel, int32_t controller, int32_t value) {
    if (controller < 0 || controller >= static_cast<int32_t>(GlobalRecord::kControllerMapSize))
        return;
    const ControllerMapEntry& entry = globals_.ControllerMap(static_cast<size_t>(controller));
    if (!entry.IsAssigned())
        return;
    const int32_t target = entry.Get(ControllerMapEntry::kTarget);
    const float v = static_cast<float>(value);
    bool offsetSent = false;
    for (int32_t t = 0; t < kTimbreCount; ++t) {
        if (GetTimbreParameter(t, kTimbreMidiChannel) != channel)
            continue;
        switch (target) {
        case kTimbreLevel:
        case kTimbreSend1:
        case kTimbreSend2:
            SetTimbreParameter(t, target, 0, y5::TruncToInt(v * kToLevel), 0);
            break;
        case kTimbrePan:
            SetTimbreParameter(t, target, 0, y5::TruncToInt(v * kToPan), 0);
            break;
        case kTimbreMute:
        case kTimbreSolo:
        case kTimbreIfxSwitch:
            SetTimbreParameter(t, target, 0, value / 64, 0);
            break;
        default:
            if (target >= kTimbreOscBalance && target <= kTimbreDryWetBalance &&
                GetTimbreParameter(t, kTimbreFilterControlChange) == 1) {
                const int32_t offset = y5::TruncToInt(v * kToPan) - kOffsetCentre;
                const int32_t index = 1 + kHostParamKindCount * t + (target - 13);
                SendAutomation(index, IndexToNormalized(offset, 101, -kOffsetCentre));
                offsetSent = true;
            }
            break;
        }
    }
    if (offsetSent)
        for (int32_t t = 0; t < kTimbreCount; ++t)
            CacheTrackParameterValues(t);
}
