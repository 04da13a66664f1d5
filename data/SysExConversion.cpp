// Field-by-field conversion of the hardware's program, combination and global records.
#include "data/SysExConversion.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "data/SysExDump.h"
#include "records/InitTemplates.h"

namespace y5 {
namespace {

using P = ProgramRecord;
using T = TimbreRecord;

// Byte offsets of the hardware program (143 bytes read).
struct HardwareProgram {
    static constexpr size_t kNameLength = 10;
    static constexpr size_t kOscMode = 10;
    static constexpr size_t kOscFlags = 11; // bit 4: osc 1 multisound from the second bank, bit 6: osc 2
    static constexpr size_t kOsc1Multisound = 12;
    static constexpr size_t kOsc2Multisound = 14;
    static constexpr size_t kPitchMgFlags = 19;
    static constexpr size_t kVdfMgFlags = 23;
    static constexpr size_t kEffects = 38;
    static constexpr size_t kSize = 143;
};

// Byte offsets of the hardware combination (124 bytes read): name, effects and 8 timbre entries.
struct HardwareCombi {
    static constexpr size_t kNameLength = 10;
    static constexpr size_t kEffects = 11;
    static constexpr size_t kTimbres = 36;
    static constexpr size_t kTimbreSize = 11;
    // In a timbre entry.
    static constexpr size_t kProgram = 0;
    static constexpr size_t kLevel = 1;
    static constexpr size_t kPan = 4; // low nibble pan code, bit 7 direct output
    static constexpr size_t kChannel = 10;
};

// Byte offsets of the hardware global block.
struct HardwareGlobal {
    static constexpr size_t kKeyTranspose = 1;
    static constexpr size_t kScaleType = 5;
    static constexpr size_t kRootKey = 6;
    static constexpr size_t kUserScale = 7; // 12 signed notes
    static constexpr size_t kDrumKits = 21;
    static constexpr size_t kDrumEntrySize = 7; // sound, key, pan code, three values, unused
};

// Runs of bytes a program conversion copies unchanged: target offset, hardware offset, count.
struct CopyRun {
    size_t to;
    size_t from;
    size_t count;
};
constexpr size_t kOscHardwareStart = 63;
constexpr std::array<CopyRun, 11> kProgramCopies = {{
    {P::kOscMode.offset, HardwareProgram::kOscMode, 1},
    {P::kOsc1Octave.offset, 13, 1},
    {P::kOsc2Octave.offset, 15, 4}, // octave, interval, detune, delay
    {P::kPitchMg.offset + 1, 20, 3},
    {P::kVdfMg.offset + 1, 24, 3},
    {P::kAfterTouchPitch.offset, 27, 4},
    {P::kAfterTouchLevel.offset, 31, 7},
    {P::kInsertEffects.offset, HardwareProgram::kEffects, EffectBlock::kSize},
    // The oscillator blocks without their resonance bytes, which the conversion switches off.
    {P::OscField(0, OscParamBlock::kPitchEgStartLevel).offset, kOscHardwareStart, 9},
    {P::OscField(0, OscParamBlock::kVdfKeyboardCentreKey).offset, kOscHardwareStart + 9, 40},
    {P::OscField(1, OscParamBlock::kVdfKeyboardCentreKey).offset, kOscHardwareStart + 49, 31},
}};
static_assert(kOscHardwareStart + 80 == HardwareProgram::kSize);
static_assert(P::OscField(0, OscParamBlock::kVdfResonanceByte).offset == 93 &&
              P::OscField(1, OscParamBlock::kVdfResonanceByte).offset == 134);

constexpr uint8_t kMgFlagMask = 0xE3;     // waveform, targets and restart; bits 3-4 are 0
constexpr uint8_t kAssignFlagMask = 0x53; // mono, hold and the two bits every copy keeps
constexpr uint8_t kResonanceOff = 0x80;
constexpr size_t kSecondMultisoundBank = 100; // hardware numbers 100.. are the second bank's
constexpr uint8_t kNoEffectType = 33;
constexpr uint8_t kCentrePan = 51;
constexpr uint8_t kUserBank = UserBanks::kFirstBank;

// Pan code (low nibble) of a timbre or drum key: the pan value and whether the sound goes to the
// second output pair.
constexpr std::array<uint8_t, 16> kPanOfCode = {0, 20, 30, 37, 44, 50, 56, 63, 70, 80, 100, 0, 50, 100, 50, 50};
constexpr bool IsSecondPairCode(uint8_t code) {
    return code >= 11 && code <= 13;
}

// The combination timbre that stays off: no sound, on channel 15.
constexpr std::array<uint8_t, T::kSize> kOffTimbre = {0,   0, 80,   0,    0, 1,  2,  50, 127, 0,
                                                      127, 1, 0x0F, 0x10, 0, 99, 99, 0,  1};

void ConvertName(const uint8_t* hardware, size_t length, uint8_t* out) {
    for (size_t i = 0; i < length; ++i)
        out[i] = hardware[i] > 32 ? static_cast<uint8_t>(hardware[i] & 127) : ' ';
}

// Effect types are numbered from 1 (33, the hardware's "no effect", becomes 0); output pans are
// mirrored around the centre with the pan switch on, and a zero pan is the centre.
void ConvertEffects(const uint8_t* hardware, EffectBlock& out) {
    std::memcpy(out.bytes, hardware, EffectBlock::kSize);
    for (size_t u = 0; u < EffectBlock::kUnitCount; ++u) {
        const uint8_t type = out.Get(EffectBlock::kType.At(u));
        out.Set(EffectBlock::kType.At(u), type == kNoEffectType ? 0 : static_cast<uint8_t>(type + 1));
        const uint8_t pan = out.Get(EffectBlock::kPan.At(u));
        out.Set(EffectBlock::kPan.At(u), pan ? static_cast<uint8_t>((102 - pan) & 0xFF) | 0x80 : kCentrePan);
    }
}

// A multisound number of the hardware: its bank bit (the flag counts only below 100) and index.
void ConvertMultisound(uint8_t number, bool flag, ProgramRecord& out, const U8Field& bank, const U8Field& index) {
    out.Set(bank, number < kSecondMultisoundBank && flag ? 1 : 0);
    out.Set(index, number >= kSecondMultisoundBank ? number - kSecondMultisoundBank : number);
}

const DrumKitRecord& UserKit(const UserBanks& banks, size_t index) {
    // Kit numbers beyond the bank's 20 kits take its last kit.
    return banks.drumKits[0][std::min(index, UserBanks::kDrumKitsPerBank - 1)];
}

// The user program a combination timbre names: for 0x5A numbers 0..99 (100.. fold onto them)
// over banks 22 and 23, for 0x5B 0..199 over banks 22..25. Larger numbers take the last program.
std::pair<size_t, size_t> TimbreProgram(uint8_t number, uint8_t model) {
    size_t n = number;
    if (model == SysExHeader::kModelSmall) {
        n = n < 100 ? n : n - 100;
        n = std::min<size_t>(n, 2 * UserBanks::kItemsPerBank - 1);
    } else {
        n = std::min<size_t>(n, UserBanks::kBankCount * UserBanks::kItemsPerBank - 1);
    }
    return {n / UserBanks::kItemsPerBank, n % UserBanks::kItemsPerBank};
}

void ConvertTimbre(const uint8_t* e, uint8_t model, TimbreRecord& out) {
    const auto [bank, index] = TimbreProgram(e[HardwareCombi::kProgram], model);
    const uint8_t panByte = e[HardwareCombi::kPan];
    const uint8_t code = panByte & 0x0F;
    const bool direct = (panByte & 0x80) != 0;
    out.Set(T::kBank, kUserBank + bank);
    out.Set(T::kProgram, index);
    out.Set(T::kLevel, e[HardwareCombi::kLevel]);
    out.Set(T::kTranspose, e[2]);
    out.Set(T::kDetune, e[3]);
    out.Set(T::kOutputAB, direct ? 1 : IsSecondPairCode(code) ? 2 : 1);
    out.Set(T::kOutputCD, direct ? 2 : 0);
    out.Set(T::kPan, kPanOfCode[code] | (panByte & 0x80));
    out.Set(T::kKeyTop, e[5] & 127);
    out.Set(T::kKeyBottom, e[6] & 127);
    out.Set(T::kVelocityTop, e[7] & 127);
    out.Set(T::kVelocityBottom, e[8] & 127);
    out.Set(T::kReceiveFilters, e[9]);
    out.Set(T::kChannelByte, e[HardwareCombi::kChannel]);
    out.Set(T::kIfxSwitch, 0);
    out.Set(T::kSend1, code >= 11 ? 0 : 99);
    out.Set(T::kSend2, 99);
    out.Set(T::kSend1Destination, 0);
    out.Set(T::kSend2Destination, 1);
}

// The drum sound of a hardware kit entry: bank and index.
std::pair<uint8_t, uint8_t> DrumSound(uint8_t s, uint8_t model) {
    if (s <= 44)
        return {0, s};
    if (s <= 74)
        return {0, static_cast<uint8_t>(s - 44)};
    if (model == SysExHeader::kModelLarge && s >= 131)
        return {0, static_cast<uint8_t>(s - 130)};
    return {1, static_cast<uint8_t>(s - 74)};
}

void ConvertDrumKit(const uint8_t* entries, size_t count, uint8_t model, size_t number, DrumKitRecord& kit) {
    kit = DrumKitRecord{};
    const char name[] = {'I', 'm', 'p', 'o', 'r', 't', ' ', 'K', 'i', 't', static_cast<char>('1' + number), 0};
    std::memcpy(kit.bytes, name, sizeof name);
    for (size_t i = 0; i < DrumKitRecord::kKeyCount; ++i) {
        DrumKeyRecord& key = kit.Key(i);
        key.Set(DrumKeyRecord::kByte3, i);
        key.Set(DrumKeyRecord::kFlags, 2);
        key.Set(DrumKeyRecord::kPan, 50);
    }
    for (size_t n = 0; n < count; ++n) {
        const uint8_t* e = entries + n * HardwareGlobal::kDrumEntrySize;
        // An entry for a key beyond the kit's 128 has nowhere to go.
        if (e[1] >= DrumKitRecord::kKeyCount)
            continue;
        DrumKeyRecord& key = kit.Key(e[1]);
        const auto [bank, index] = DrumSound(e[0], model);
        const uint8_t code = e[2] & 0x0F;
        key.Set(DrumKeyRecord::kSoundBank, bank);
        key.bytes[DrumKeyRecord::kSoundNumber.offset + 1] = index;
        key.Set(DrumKeyRecord::kOutput, IsSecondPairCode(code) ? 1 : 0);
        key.Set(DrumKeyRecord::kPan, kPanOfCode[code]);
        key.bytes[DrumKeyRecord::kTune.offset] = e[3];
        key.bytes[DrumKeyRecord::kLevel.offset] = e[4];
        key.bytes[DrumKeyRecord::kDecay.offset] = e[5];
    }
}

} // namespace

void ConvertHardwareProgram(const uint8_t* h, const UserBanks& banks, ProgramRecord& out) {
    out = ProgramRecord{};
    ConvertName(h, HardwareProgram::kNameLength, out.bytes);
    for (const CopyRun& run : kProgramCopies)
        std::memcpy(out.bytes + run.to, h + run.from, run.count);
    const uint8_t flags = h[HardwareProgram::kOscFlags];
    out.Set(P::kAssignFlags, flags & kAssignFlagMask);
    ConvertMultisound(h[HardwareProgram::kOsc1Multisound], (flags & 0x10) != 0, out, P::kOsc1MultisoundBank,
                      P::kOsc1MultisoundNumber);
    ConvertMultisound(h[HardwareProgram::kOsc2Multisound], (flags & 0x40) != 0, out, P::kOsc2MultisoundBank,
                      P::kOsc2MultisoundNumber);
    out.PitchMg().Set(MgBlock::kFlags, h[HardwareProgram::kPitchMgFlags] & kMgFlagMask);
    out.VdfMg().Set(MgBlock::kFlags, h[HardwareProgram::kVdfMgFlags] & kMgFlagMask);
    ConvertEffects(h + HardwareProgram::kEffects, out.InsertEffects());
    for (size_t osc = 0; osc < 2; ++osc)
        out.Osc(osc).Set(OscParamBlock::kVdfResonanceByte, kResonanceOff);

    size_t kit = 0;
    if (out.Get(P::kOscMode) == P::kOscModeDrumKit) {
        kit = std::min<size_t>(out.Get(P::kOsc1MultisoundNumber), UserBanks::kDrumKitsPerBank - 1);
        for (const U8Field& field :
             {P::kOsc1MultisoundBank, P::kOsc1MultisoundNumber, P::kOsc2MultisoundBank, P::kOsc2MultisoundNumber})
            out.Set(field, 0);
    } else {
        out.InsertEffects().Set(EffectBlock::kFx1Pan, 0x81);
        out.InsertEffects().Set(EffectBlock::kFx2Pan, 0xE5);
    }
    out.DrumKit() = UserKit(banks, kit);
    out.Set(P::kDrumKitBank, kUserBank);
    out.Set(P::kDrumKitIndex, kit);
}

void ConvertHardwareCombi(const uint8_t* h, uint8_t model, const UserBanks& banks, CombiRecord& out) {
    out = CombiRecord{};
    ConvertName(h, HardwareCombi::kNameLength, out.bytes);
    CommonRecord& common = out.Common();
    ConvertEffects(h + HardwareCombi::kEffects, common.Effects());
    common.Set(CommonRecord::kReturn1Output, 1);
    common.Set(CommonRecord::kReturn2Output, 2);
    common.Set(CommonRecord::kReturn1Level, 99);
    common.Set(CommonRecord::kReturn2Level, 99);
    for (size_t t = 0; t < CombiRecord::kTimbreCount; ++t)
        ConvertTimbre(h + HardwareCombi::kTimbres + t * HardwareCombi::kTimbreSize, model, out.Timbre(t));

    for (size_t t = 0; t < CombiRecord::kTimbreCount; ++t) {
        TimbreRecord& timbre = out.Timbre(t);
        ProgramRecord& program = out.Program(t);
        if (timbre.Get(T::kChannelByte) >= 16) {
            std::copy(kOffTimbre.begin(), kOffTimbre.end(), timbre.bytes);
            program = InitProgramTemplate;
            std::memcpy(program.bytes, kClearedProgramName, kNameLength);
            continue;
        }
        program = banks.programs[timbre.Get(T::kBank) - kUserBank][timbre.Get(T::kProgram)];
        if (program.Get(P::kOscMode) == P::kOscModeDrumKit) {
            for (const U8Field& field :
                 {P::kOsc1MultisoundBank, P::kOsc1MultisoundNumber, P::kOsc2MultisoundBank, P::kOsc2MultisoundNumber})
                program.Set(field, 0);
        } else if (timbre.Get(T::kOutputAB) == 2) {
            timbre.Set(T::kOutputCD, 3);
        } else if (timbre.Get(T::kOutputAB) == 1) {
            timbre.Set(T::kOutputCD, 2);
        }
    }
}

void ConvertHardwareGlobal(const uint8_t* h, uint8_t model, GlobalRecord& globals,
                           DrumKitRecord (&kits)[kImportKitCount]) {
    using G = GlobalRecord;
    constexpr size_t kFirstUserScale = 4;
    constexpr int32_t kMaxCents = 99;
    // Held to the ranges the global setters keep: the engine indexes its tables with them.
    globals.Set(G::kKeyTranspose, std::clamp<int32_t>(static_cast<int8_t>(h[HardwareGlobal::kKeyTranspose]), -24, 24));
    globals.Set(G::kScaleType, std::min<uint8_t>(h[HardwareGlobal::kScaleType], G::kScaleTypeCount - 1));
    globals.Set(G::kRootKey, std::min<uint8_t>(h[HardwareGlobal::kRootKey], 11));
    for (size_t note = 0; note < G::kNotesPerScale; ++note) {
        const auto offset = static_cast<int8_t>(h[HardwareGlobal::kUserScale + note]);
        const auto cents = static_cast<int32_t>(static_cast<float>(offset) * 199.0f / 101.0f);
        globals.Set(G::ScaleCents(kFirstUserScale, note), std::clamp(cents, -kMaxCents, kMaxCents));
    }
    const size_t entries = model == SysExHeader::kModelLarge ? 60 : 30;
    for (size_t k = 0; k < kImportKitCount; ++k)
        ConvertDrumKit(h + HardwareGlobal::kDrumKits + k * entries * HardwareGlobal::kDrumEntrySize, entries, model, k,
                       kits[k]);
}

} // namespace y5
