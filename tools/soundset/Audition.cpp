/*
 * Plays notes of one program through the tone generator and its insert effects, block by block,
 * and collects the stereo result with its peak and whether all values were finite. Play and
 * PlayChord first call Fresh, which builds a new engine and effect section around the program,
 * then send note messages and call Render once per block. Render has the engine fill the buses,
 * measures them, runs the effects and appends the output to the take. The buffers live in State
 * and are reused from block to block.
 */
#include "tools/soundset/Audition.h"

#include <algorithm>
#include <cmath>

#include "engine/FsConverter.h"
#include "engine/ToneGenerator.h"
#include "engine/WaveData.h"
#include "engine/fx/Y5fx.h"
#include "records/CombiRecord.h"
#include "records/EffectParameterTable.h"
#include "records/GlobalRecord.h"
#include "records/InitTemplates.h"

namespace soundset::factory {

namespace {

using E = EffectBlock;

constexpr int kBlock = kInternalBlockSize;
constexpr int kTimbre = 0;         // its buses are 0..3 (A..D)
constexpr int32_t kSerialBoth = 2; // the routing every non-drum program's insert effects take

// The program's insert effects into the section, as a load sets them: routing, types, pans, the
// parameters by their table kind, switches, balances, then the delay times as 16-bit words.
void SetInsertEffects(CY5fx& section, const ProgramRecord& program) {
    const EffectBlock& fx = program.InsertEffects();
    const bool drums = program.Get(ProgramRecord::kOscMode) == ProgramRecord::kOscModeDrumKit;
    section.SetParameterValue(kFxSectionUnit, kFxSectionRouting, drums ? fx.Get(E::kSerial) : kSerialBoth, 0);
    section.SetParameterValue(kFxSectionUnit, kFxSectionFx1Type, fx.Get(E::kFx1Type), 0);
    section.SetParameterValue(kFxSectionUnit, kFxSectionFx2Type, fx.Get(E::kFx2Type), 0);
    section.SetParameterValue(kFxSectionUnit, kFxSectionPan1, fx.Get(E::kFx1Pan), 0);
    section.SetParameterValue(kFxSectionUnit, kFxSectionPan2, fx.Get(E::kFx2Pan), 0);
    for (size_t u = 0; u < E::kUnitCount; ++u) {
        // A stored type beyond the table is held to its last row, so the lookups below stay inside
        // it.
        const int type = std::min<int>(fx.Get(E::kType.At(u)), kEffectTableTypeCount - 1);
        const auto unit = static_cast<int32_t>(u);
        for (int k = 0; k < kEffectTableParamCount; ++k) {
            const EffectParamKind kind = EffectParameterTable[type][k].kind;
            const uint8_t byte = fx.Get(E::Param(u, static_cast<size_t>(k)));
            // Signed parameters are sign extended, so byte 0xF6 arrives as -10; the others stay 0
            // to 255.
            section.SetParameterValue(unit, kFxUnitOwnFirst + k,
                                      kind == kEffectParamSigned ? static_cast<int8_t>(byte) : byte, 0);
        }
        section.SetParameterValue(unit, kFxUnitOn, fx.FxOn(u) ? 1 : 0, 0);
        section.SetParameterValue(unit, kFxUnitLevel, fx.Get(E::kBalance.At(u)), 0);
        section.SetParameterValue(unit, kFxUnitSecondLevel, fx.Get(E::kBalance2.At(u)), 0);
        // The first pass gave word parameters a single byte. This one must come after it, to
        // overwrite them with the full 16 bits.
        for (int k = 0; k < kEffectTableParamCount; ++k)
            if (EffectParameterTable[type][k].kind == kEffectParamWord)
                section.SetParameterValue(unit, kFxUnitOwnFirst + k, fx.Get(E::Param16(u, static_cast<size_t>(k))), 0);
    }
}

} // namespace

struct Audition::State {
    std::unique_ptr<PerformanceCopy> performance = std::make_unique<PerformanceCopy>();
    // The engine is given the addresses of this record and of the performance, so both must
    // outlive it. Being declared before the engine, they are destroyed after it.
    GlobalRecord global = InitGlobalRecordTemplate;
    std::unique_ptr<CY5ToneGenerator> engine;
    std::unique_ptr<CY5fx> section;
    std::vector<std::vector<float>> buses =
        std::vector<std::vector<float>>(y5::kBusChannels, std::vector<float>(kBlock));
    // Points into the buffers of buses, filled once by the constructor. Resizing those buffers
    // would leave the pointers dangling.
    std::vector<float*> busPointers;
    std::vector<std::vector<float>> fxOut = std::vector<std::vector<float>>(4, std::vector<float>(kBlock));
    bool ready = false;

    // Puts every timbre back to the templates before placing the program in kTimbre, so nothing
    // from an earlier program remains. The engine and section are replaced rather than reset, so
    // voices and effect tails do not carry over into the next take.
    void Fresh(const ProgramRecord& program) {
        for (int t = 0; t < y5::kToneTimbres; ++t) {
            performance->Timbre(t) = InitMultiTimbreTemplate;
            performance->Program(t) = InitProgramTemplate;
        }
        performance->Timbre(kTimbre).Set(TimbreRecord::kTimbreOff, 0);
        performance->Program(kTimbre) = program;
        engine = std::make_unique<CY5ToneGenerator>();
        engine->SetSampleRate(kInternalSampleRate);
        engine->AttachSoundData(performance.get(), &global);
        ready = engine->LoadWaveData() == 1;
        engine->InitVoices();
        section = std::make_unique<CY5fx>();
        SetInsertEffects(*section, program);
    }

    void Render(Take& take, Take* dry) {
        engine->RenderBlock(nullptr, busPointers.data(), kBlock);
        const float* in[4] = {busPointers[4 * kTimbre], busPointers[4 * kTimbre + 1], busPointers[4 * kTimbre + 2],
                              busPointers[4 * kTimbre + 3]};
        float* out[4] = {fxOut[0].data(), fxOut[1].data(), fxOut[2].data(), fxOut[3].data()};
        // The buses are checked ahead of the effects as well as the output after them, so the
        // take's peak can be higher than anything in its left and right data.
        for (int c = 0; c < 4; ++c)
            for (float v : buses[4 * kTimbre + c]) {
                take.finite = take.finite && std::isfinite(v);
                take.peak = std::max(take.peak, std::fabs(v));
            }
        if (dry != nullptr) {
            // The dry signal folds the four buses to stereo: the first and third go left, the
            // second and fourth right.
            for (int i = 0; i < kBlock; ++i) {
                dry->left.push_back(in[0][i] + in[2][i]);
                dry->right.push_back(in[1][i] + in[3][i]);
            }
            dry->finite = take.finite;
            dry->peak = take.peak;
        }
        section->Process(in, out, kBlock, true);
        // Only the first two effect outputs are measured and kept.
        for (int c = 0; c < 2; ++c)
            for (float v : fxOut[c]) {
                take.finite = take.finite && std::isfinite(v);
                take.peak = std::max(take.peak, std::fabs(v));
            }
        take.left.insert(take.left.end(), fxOut[0].begin(), fxOut[0].end());
        take.right.insert(take.right.end(), fxOut[1].begin(), fxOut[1].end());
    }
};

// Loading the init program here lets Ready answer before anything has been played.
Audition::Audition() : state_(std::make_unique<State>()) {
    for (auto& b : state_->buses)
        state_->busPointers.push_back(b.data());
    state_->Fresh(InitProgramTemplate);
}

// Defined here, where State is a complete type, as the unique_ptr needs in order to delete it.
Audition::~Audition() = default;

bool Audition::Ready() const {
    return state_->ready;
}

namespace {

// Rounds to the nearest whole block, so a time under half a block becomes 0.
int Blocks(double seconds) {
    return static_cast<int>(std::lround(seconds * kInternalSampleRate / kBlock));
}

} // namespace

// The notes follow one another on the same engine, so the tail of one can sound into the next.
// Whatever dry held before is discarded.
Take Audition::Play(const ProgramRecord& program, const std::vector<NotePlay>& notes, Take* dry) {
    State& s = *state_;
    s.Fresh(program);
    Take take;
    if (dry != nullptr)
        *dry = Take{};
    for (const NotePlay& n : notes) {
        const int held = Blocks(n.heldSeconds), released = Blocks(n.releaseSeconds);
        s.engine->ReceiveMidi(0x90, static_cast<uint8_t>(n.key), static_cast<uint8_t>(n.velocity), 0);
        for (int b = 0; b < held + released; ++b) {
            // The note-off goes out just before the first release block. If the release rounds to
            // 0 blocks, the loop ends before any is sent.
            if (b == held)
                s.engine->ReceiveMidi(0x80, static_cast<uint8_t>(n.key), 0, 0);
            s.Render(take, dry);
        }
    }
    return take;
}

Take Audition::PlayChord(const ProgramRecord& program, const std::vector<int>& keys, int velocity, double heldSeconds,
                         double releaseSeconds) {
    State& s = *state_;
    s.Fresh(program);
    Take take;
    // All note-ons are sent before the first block is rendered, so the keys start together; the
    // note-offs are grouped the same way.
    for (int key : keys)
        s.engine->ReceiveMidi(0x90, static_cast<uint8_t>(key), static_cast<uint8_t>(velocity), 0);
    const int held = Blocks(heldSeconds), released = Blocks(releaseSeconds);
    for (int b = 0; b < held + released; ++b) {
        if (b == held)
            for (int key : keys)
                s.engine->ReceiveMidi(0x80, static_cast<uint8_t>(key), 0, 0);
        s.Render(take, nullptr);
    }
    return take;
}

// Call this before creating an Audition, whose constructor already loads the wave data.
void SetAuditionWaveFolder(const char* folder) {
    y5::SetWaveDataFolder(folder);
}

} // namespace soundset::factory
