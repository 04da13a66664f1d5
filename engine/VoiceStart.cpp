// Voice start and sample lookup: when a pending start runs out, the note becomes a sounding lane.
// The lane finds its sample (a zone of a multisound, or the drum sound of a kit key), its tuning
// (scale, transposes, detune, pitch envelope and MG, bend) and the first state of its envelopes,
// MGs, filter, amplitude and pan.
#include <algorithm>

#include "engine/SampleTables.h"
#include "engine/ToneGenerator.h"
#include "engine/VoiceControl.h"
#include "records/CombiRecord.h"
#include "records/GlobalRecord.h"

using namespace y5;

namespace {

using O = OscParamBlock;

// Offsets of the pure scales in 1/128 semitone, from the root key up.
constexpr int8_t kPureMajor[12] = {0, -30, 4, 15, -14, -2, -32, 2, -28, -16, 17, -12};
constexpr int8_t kPureMinor[12] = {0, 33, 4, 16, -14, -2, 31, 2, 14, -16, 18, -12};
enum ScaleType { kEqualTemperament, kRandomPitch, kPureMajorScale, kPureMinorScale, kLastScaleType = 15 };

constexpr int kMiddleKey = 60;
// Key level: the keyboard tracking term is held to +-2048 and counted 4 to a level step.
constexpr int32_t kKeyLevelTermMax = 2047;
constexpr int32_t kKeyLevelScale = 4;
// The velocity curve's index: velocity times the sensitivity (each up to 127) over 64, from the
// top of the curve (127 x 127) down.
constexpr int32_t kVelocityCurveTop = 127 * 127;
constexpr int kVelocityIndexShift = 6;
// Pan bytes 0..100 around 50 to positions -1..+1.
constexpr int kPanCentre = 50;
constexpr float kPanStep = 0.02f;

int Mod12(int n) {
    return ((n % 12) + 12) % 12;
}

// The start of one MG: a restarting MG (or the timbre's first voice) begins its cycle, any other
// takes over the phase of the timbre's oldest voice, so that the MGs of a timbre move together.
void StartMg(VoiceBlock& b, int l, MgKind kind, const VoiceControls& c, VoiceBlock& oldest, int oldestLane,
             bool restart, VoiceBlock* partner, int partnerLane, const ToneTables& tables) {
    const ProgramRecord& program = *b.programRecord[l];
    const MgBlock& mg = MgOf(program, kind);
    MgLanes& m = MgLanesOf(b, kind);
    const int delay = std::min<int>(mg.Get(MgBlock::kDelay), kMgValueCount - 1);
    m.delayRate[l] = delay > 0 ? kMgDelayRate[delay] : kPhaseEnd;
    m.delayCounter[l] = m.delayRate[l]; // the first step of the delay is already taken

    const bool running = mg.Get(MgBlock::kTempoSync) || MgFrequency(program, kind, c.controller[kind]) != 0;
    auto copyFrom = [&](MgLanes& from, int fromLane) {
        m.phase[l] = from.phase[fromLane];
        m.random[l] = from.random[fromLane];
        m.held[l] = from.held[fromLane];
        m.value[l] = from.value[fromLane];
    };
    if (!restart) {
        copyFrom(MgLanesOf(oldest, kind), oldestLane);
    } else {
        m.phase[l] = 0;
        const int waveform = mg.Get(MgBlock::kWaveform);
        if (!running) {
            m.value[l] = 0;
        } else if (waveform != MgBlock::kSampleAndHold) {
            m.value[l] = MgWaveValue(waveform, 0, kind, tables);
        } else if (partner) {
            copyFrom(MgLanesOf(*partner, kind), partnerLane); // oscillator 2 holds what oscillator 1 drew
        } else {
            m.held[l] = m.value[l] = StepMgRandom(m.random[l]);
        }
    }
    m.output[l] = MgOutput(mg, b.oscillator[l], running, m.value[l], MgDepth(program, kind, c, m.delayCounter[l]));
}

void StartEnvelopes(VoiceBlock& b, int l, const ToneTables& tables) {
    const OscParamBlock& osc = *b.oscParams[l];
    const int key = b.key[l], velocity = b.velocity[l];

    EnvelopeLanes& pitch = b.pitchEg;
    const int pitchIndex = PitchEgTimeIndex(osc.Get(O::kPitchEgAttackTime), PitchEgTimeModulation(osc, velocity));
    pitch.current[l] = PitchEgLevel(osc.Get(O::kPitchEgStartLevel));
    StartSegment(pitch, l, PitchEgLevel(osc.Get(O::kPitchEgAttackLevel)), pitchIndex, tables.rise, tables.rise);
    pitch.state[l] = kEnvAttack;

    // An attack with time 0 starts at its level.
    EnvelopeLanes& vdf = b.vdfEg;
    const int vdfIndex = SegmentTimeIndex(osc.Get(O::kVdfEgAttackTime),
                                          SegmentTimeModulation(osc, false, kAttackSegment, key, velocity));
    const int32_t vdfLevel = EgLevel(osc.Get(O::kVdfEgAttackLevel));
    vdf.current[l] = vdfIndex > 0 ? 0 : vdfLevel;
    StartSegment(vdf, l, vdfLevel, vdfIndex, tables.rise, tables.fall);
    vdf.state[l] = kEnvAttack;

    EnvelopeLanes& vda = b.vdaEg;
    const int vdaIndex =
        SegmentTimeIndex(osc.Get(O::kVdaEgAttackTime), SegmentTimeModulation(osc, true, kAttackSegment, key, velocity));
    const int32_t vdaLevel = EgLevel(osc.Get(O::kVdaEgAttackLevel));
    const int32_t start = vdaIndex > 0 ? 0 : vdaLevel;
    vda.current[l] = vda.low[l] = start;
    vda.high[l] = vdaLevel;
    vda.span[l] = vdaLevel - start;
    vda.phase[l] = 0;
    vda.direction[l] = 0;
    vda.rate[l] = tables.rise[vdaIndex];
    vda.state[l] = kEnvAttack;
    b.instant[l] = 0;
    b.previousInstant[l] = vdaIndex == 0;
}

} // namespace

int CY5ToneGenerator::ScaleOffset(int key) {
    if (!global_)
        return 0;
    const int type = std::min<int>(global_->Get(GlobalRecord::kScaleType), kLastScaleType);
    const int transposed = key + global_->Get(GlobalRecord::kKeyTranspose);
    switch (type) {
    case kEqualTemperament:
        return 0;
    case kRandomPitch: {
        // r: bits 8..14 of the seed as a signed 7-bit value; the seed then steps as a 16-bit
        // shift register and its new top bit gives the sign of r * r / 256.
        const uint32_t seed = scaleSeed_;
        const int r = static_cast<int>((seed >> 8) & 0x7F) - ((seed & 0x4000) ? 128 : 0);
        const uint32_t feedback = (seed ^ (seed >> 2) ^ (seed >> 11) ^ (seed >> 15)) & 1;
        scaleSeed_ = static_cast<uint16_t>((seed << 1) | feedback);
        return (scaleSeed_ & 0x8000) ? (-(r * r)) >> 8 : (r * r) >> 8;
    }
    case kPureMajorScale:
    case kPureMinorScale: {
        const int degree = Mod12(transposed - global_->Get(GlobalRecord::kRootKey));
        return type == kPureMajorScale ? kPureMajor[degree] : kPureMinor[degree];
    }
    default:
        return Itab(global_->Get(GlobalRecord::ScaleCents(type, Mod12(transposed))));
    }
}

int CY5ToneGenerator::OldestVoiceOf(int timbre) const {
    for (int32_t i = activeNotes_.head; i != kNoLink; i = entries_[i].next) {
        if (entries_[i].timbre == timbre)
            return entries_[i].voice;
    }
    return -1;
}

void CY5ToneGenerator::StartVoice(PendingStart* start) {
    if (!performance_ || !start)
        return;
    const NoteEntry& e = entries_[start->entry];
    if (e.timbre < 0 || e.timbre >= kToneTimbres)
        return;
    const int v = e.voice;
    const int t = e.timbre;
    VoiceBlock& b = blocks_[BlockOf(v)];
    const int l = LaneOf(v);
    const TimbreRecord& timbre = Timbre(t);
    const ProgramRecord& program = Program(t);
    const bool drum = program.Get(ProgramRecord::kOscMode) == ProgramRecord::kOscModeDrumKit;
    const int oscillator = drum ? 0 : static_cast<int>(e.oscillator & 1);
    const VoiceControls c = ReadControls(timbre, program, e.key);

    b.timbreRecord[l] = &timbre;
    b.programRecord[l] = &program;
    b.oscParams[l] = &program.Osc(oscillator);
    b.wave[l] = waveBuffer_;
    b.timbre[l] = t;
    b.oscillator[l] = oscillator;
    b.partner[l] = e.partner;
    b.key[l] = e.key;
    b.velocity[l] = e.velocity;

    // Note and fine tune in 1/128 semitone from the key, the transposes and the scale.
    const int keyTranspose = global_ ? global_->Get(GlobalRecord::kKeyTranspose) : 0;
    const int q =
        ScaleOffset(e.key) + kPitchPerSemitone * (e.key + keyTranspose + timbre.Get(TimbreRecord::kTranspose));
    const int semitones = ((q - kMiddleKey * kPitchPerSemitone) >> kPitchFractionBits) + kMiddleKey; // floor(q / 128)
    const int fine = q & (kPitchPerSemitone - 1);
    int note = semitones;
    if (drum) {
        note += 12 * program.Get(ProgramRecord::kOsc1Octave);
        SetupDrumSample(v, note, fine, c.pan);
    } else if (oscillator == 0) {
        SetupMultisample(v, program.Get(ProgramRecord::kOsc1MultisoundBank),
                         program.Get(ProgramRecord::kOsc1MultisoundNumber), note, fine,
                         12 * program.Get(ProgramRecord::kOsc1Octave), c.pan);
    } else {
        SetupMultisample(
            v, program.Get(ProgramRecord::kOsc2MultisoundBank), program.Get(ProgramRecord::kOsc2MultisoundNumber), note,
            fine, program.Get(ProgramRecord::kOsc2Interval) + 12 * program.Get(ProgramRecord::kOsc2Octave), c.pan);
    }
    b.note[l] = note;

    // The MGs: restarting ones and the timbre's first voice begin a cycle; the others join the
    // oldest voice of the timbre.
    const int oldest = OldestVoiceOf(t);
    const bool first = oldest < 0 || oldest == v;
    VoiceBlock& oldestBlock = blocks_[BlockOf(first ? v : oldest)];
    const int oldestLane = LaneOf(first ? v : oldest);
    const bool hasPartner = oscillator == 1 && e.partner >= 0 && e.partner < kMaxVoices;
    VoiceBlock* partner = hasPartner ? &blocks_[BlockOf(e.partner)] : nullptr;
    const int partnerLane = hasPartner ? LaneOf(e.partner) : 0;
    for (int k = 0; k < kMgKindCount; ++k) {
        const bool restart = first || MgOf(program, static_cast<MgKind>(k)).Get(MgBlock::kRestart);
        StartMg(b, l, static_cast<MgKind>(k), c, oldestBlock, oldestLane, restart, partner, partnerLane, tables_);
    }
    StartEnvelopes(b, l, tables_);

    // Filter: the first cutoff is taken at once, with empty stages.
    const OscParamBlock& osc = *b.oscParams[l];
    const int32_t cutoff = LaneCutoff(b, l, c);
    const FilterCoefficients f = LaneFilter(rateTables_, tables_, osc, cutoff, b.resonanceOffset[l]);
    b.cutoff[l] = cutoff;
    b.pole[l] = b.poleTarget[l] = f.pole;
    b.compensation[l] = b.compensationTarget[l] = f.compensation;
    b.poleStep[l] = b.compensationStep[l] = 0.0f;
    b.resonance[l] = f.feedback;
    for (auto& stage : b.stage)
        stage[l] = 0.0f;
    b.allPass[l] = 0.0f;

    // Level: key tracking, velocity curve, then the first amplitude without a ramp.
    b.keyLevel[l] = ClampInt(Sens(osc.Get(O::kVdaKeyboardToLevel)) * (e.key - osc.Get(O::kVdaKeyboardCentreKey)),
                             -kKeyLevelTermMax - 1, kKeyLevelTermMax) *
                    kKeyLevelScale;
    const int g = Sens(osc.Get(O::kVdaVelocityToLevel));
    const int velocityIndex =
        ((kVelocityCurveTop + (g < 0 ? e.velocity : e.velocity - 127) * std::max(g, -127)) >> kVelocityIndexShift) &
        (kVelocityCurveCount - 1);
    b.velocityGain[l] = tables_.velocity[velocityIndex];
    b.staticAmplitude[l] = LaneStaticAmplitude(b, l, c);
    b.amplitude[l] = b.amplitudeTarget[l] = LaneAmplitude(b.staticAmplitude[l], b.vdaEg.current[l]);
    b.amplitudeStep[l] = 0.0f;

    int kernelSet = 0;
    b.increment[l] = PitchIncrement(rateTables_, LanePitch(b, l, c), MasterTune(), &kernelSet);
    b.kernelSet[l] = &tables_.kernels[kernelSet];
    b.fraction[l] = 0.0f;
}

// The loaded wave data and the table set bound every sample: a record that points past either
// (a short or replaced y5ex.dat, or a set that does not match it) is refused, so no voice reads
// outside the buffer. The padding after the samples covers the 8 taps read at the end.
bool CY5ToneGenerator::SampleFits(uint32_t start, uint32_t loopStart, bool loop, uint32_t end) const {
    const uint64_t limit = std::min<uint64_t>(waveSampleCount_, ActiveSampleTables().waveSampleCount);
    return waveBuffer_ != nullptr && start <= end && end <= limit && (!loop || loopStart <= end);
}

void CY5ToneGenerator::PlaceSample(VoiceBlock& b, int l, uint32_t start, uint32_t loopStart, bool loop, uint32_t end) {
    b.position[l] = b.sampleStart[l] = static_cast<int32_t>(start);
    b.loopStart[l] = static_cast<int32_t>(loopStart);
    b.loop[l] = loop;
    b.end[l] = static_cast<int32_t>(end);
    b.ended[l] = 0;
}

void CY5ToneGenerator::SetPan(VoiceBlock& b, int l, int panValue, int panController) {
    b.panPosition[l] = static_cast<float>((panValue & 127) - kPanCentre) * kPanStep;
    PanGains(b.panPosition[l], panController, &b.left[l], &b.right[l]);
    b.leftTarget[l] = b.left[l];
    b.rightTarget[l] = b.right[l];
    b.leftStep[l] = b.rightStep[l] = 0.0f;
}

void CY5ToneGenerator::SetBuses(VoiceBlock& b, int l, int pair) {
    const int channel = 4 * b.timbre[l] + 2 * pair; // A or C, then B or D
    b.bus1[l] = &buses_[channel][0][l];
    b.bus2[l] = &buses_[channel + 1][0][l];
    b.busPair[l] = pair;
}

// The lane's note sounds: its first control update runs on the next sample.
void CY5ToneGenerator::ActivateLane(VoiceBlock& b, int l) {
    b.pitchUpdate[l] = 1;
    b.endCounter[l] = 0;
    b.controlCountdown[l] = 0;
    b.laneMask |= 1u << l;
    voiceActivityMask_ |= 1u << (2 * b.timbre[l] + b.busPair[l]);
}

// No sample: the lane stays silent and inactive while its note lives on.
void CY5ToneGenerator::SilenceLane(VoiceBlock& b, int l) {
    b.position[l] = b.sampleStart[l] = b.loopStart[l] = b.end[l] = 0;
    b.samplePitchOffset[l] = 0;
    b.loop[l] = 0;
    b.ended[l] = -1;
    b.levelFactor[l] = b.decayFactor[l] = kQ15One;
    b.cutoffOffset[l] = b.resonanceOffset[l] = 0;
    b.left[l] = b.leftTarget[l] = b.leftStep[l] = 0.0f;
    b.right[l] = b.rightTarget[l] = b.rightStep[l] = 0.0f;
    SetBuses(b, l, 0);
    b.controlCountdown[l] = kControlPeriod;
    b.laneMask &= ~(1u << l);
}

void CY5ToneGenerator::SetupMultisample(int voice, int bank, int number, int note, int fine, int transpose,
                                        int panController) {
    VoiceBlock& b = blocks_[BlockOf(voice)];
    const int l = LaneOf(voice);
    const uint8_t* zones = nullptr;
    int32_t zoneCount = 0;
    const uint8_t* multisound = FindMultisound(ActiveSampleTables(), bank, number, &zones, &zoneCount);
    const int n = note + transpose;
    const uint8_t* z = multisound ? FindZone(multisound, zones, zoneCount, n) : nullptr;
    if (!z || !SampleFits(Zone::Start(z), Zone::LoopStart(z), Zone::LoopOn(z), Zone::End(z))) {
        SilenceLane(b, l);
        return;
    }
    PlaceSample(b, l, Zone::Start(z), Zone::LoopStart(z), Zone::LoopOn(z), Zone::End(z));
    b.levelFactor[l] = OffsetFactor(Zone::Level(z));
    b.decayFactor[l] = OffsetFactor(Zone::DecayScale(z));
    b.cutoffOffset[l] = Zone::Cutoff(z);
    b.resonanceOffset[l] = 0;
    // A fixed-pitch zone plays at its own pitch on every key; only the oscillator's transpose moves it.
    b.samplePitchOffset[l] = Itab(Zone::FineTune(z)) + fine - Zone::PitchOffset(z) +
                             kPitchPerSemitone * (Zone::FixedPitch(z) ? transpose : n - Zone::SampleKey(z));
    SetPan(b, l, b.timbreRecord[l]->Get(TimbreRecord::kPan), panController);
    SetBuses(b, l, 0);
    ActivateLane(b, l);
}

void CY5ToneGenerator::SetupDrumSample(int voice, int note, int fine, int panController) {
    VoiceBlock& b = blocks_[BlockOf(voice)];
    const int l = LaneOf(voice);
    const DrumKitRecord& kit = b.programRecord[l]->DrumKit();
    // A scale shift can take a note below key 0. The keys below 0 have no sound: the search
    // starts at key 0 and counts them as skipped, so nothing before the kit's first key is read.
    int key = std::max(note, 0);
    while (key < kMidiKeys && !kit.Key(key).HasSound())
        ++key;
    const DrumKeyRecord* k = key < kMidiKeys ? &kit.Key(key) : nullptr;
    const uint8_t* sound =
        k ? FindDrumSound(ActiveSampleTables(), k->Get(DrumKeyRecord::kSoundBank), k->Get(DrumKeyRecord::kSoundNumber))
          : nullptr;
    if (!sound || !SampleFits(DrumSound::Start(sound), DrumSound::LoopStart(sound), DrumSound::LoopOn(sound),
                              DrumSound::End(sound))) {
        SilenceLane(b, l);
        return;
    }
    PlaceSample(b, l, DrumSound::Start(sound), DrumSound::LoopStart(sound), DrumSound::LoopOn(sound),
                DrumSound::End(sound));
    b.levelFactor[l] = OffsetFactor(k->Get(DrumKeyRecord::kLevel));
    b.decayFactor[l] = OffsetFactor(k->Get(DrumKeyRecord::kDecay));
    b.cutoffOffset[l] = k->Get(DrumKeyRecord::kCutoff);
    b.resonanceOffset[l] = k->Get(DrumKeyRecord::kResonance);
    // Tune in tenths of a semitone; each key skipped on the way lowers the sound a semitone.
    const int skipped = key - note;
    b.samplePitchOffset[l] = k->Get(DrumKeyRecord::kTune) * kPitchPerSemitone / 10 - DrumSound::PitchOffset(sound) +
                             fine - kPitchPerSemitone * skipped;
    SetPan(b, l, k->Get(DrumKeyRecord::kPan), panController);
    SetBuses(b, l, k->Get(DrumKeyRecord::kOutput) == 0 ? 0 : 1);
    ActivateLane(b, l);
}
