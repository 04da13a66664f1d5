#include "engine/fx/Y5fx.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "engine/ValueConversion.h"
#include "engine/fx/FxBlockOps.h"
#include "engine/fx/FxFactory.h"

namespace {

using y5::block::ClampUnit;
using y5::block::ForFrames;
using y5::block::Load;
using y5::block::Store;

static_assert(kFxMaxFrames <= y5::block::kMaxFrames);

constexpr float kGainCoefficient = 0.995f;
constexpr float kGainFloor = 0.01f; // a gain at or below it counts as faded out
constexpr float kPanLimit = 511.0f / 512.0f;
// A buffer carries sound when any sample exceeds this magnitude.
constexpr float kActivityThreshold = 0x1p-15f;

struct SectionRange {
    int32_t min, max, def;
};

// FxSectionParamId 0..11. Ids 2..5 and 9..11 are only recorded and reported back.
constexpr SectionRange kSectionRanges[kFxSectionOwnCount] = {
    {0, 34, 0},   {0, 34, 0},   {0, 100, 50}, {0, 100, 50}, {0, 100, 50}, {0, 100, 50},
    {0, 101, 50}, {0, 101, 50}, {0, 2, 0},    {0, 1, 1},    {0, 1, 1},    {0, 0, 0},
};

// Pan law, in 1/1024: entry n - 1 is the right gain of pan position n (51 = centre).
constexpr int16_t kPanTable[101] = {
    0,   10,  20,  30,  40,  52,  62,  72,  82,  92,  102, 112, 122, 132, 144,  154,  164,  174, 184, 194, 204,
    214, 224, 236, 246, 256, 266, 276, 286, 296, 306, 316, 328, 338, 348, 358,  368,  378,  388, 398, 408, 420,
    430, 440, 450, 460, 470, 480, 490, 500, 512, 522, 532, 542, 552, 562, 572,  582,  592,  602, 614, 624, 634,
    644, 654, 664, 674, 684, 694, 706, 716, 726, 736, 746, 756, 766, 776, 786,  798,  808,  818, 828, 838, 848,
    858, 868, 878, 890, 900, 910, 920, 930, 940, 950, 960, 970, 982, 992, 1002, 1012, 1024,
};

// Outputs A and B of a bypassed section with C and D as they join A and B (after their own gain
// in the parallel routing, straight in the first serial one): clamp(g0 A + g4 C + g6 D) and
// clamp(g1 B + g5 C + g7 D) at frame f, g holding the ramps of g0..g7.
template <class W, class V>
void MixBypassedAB(W w, int32_t f, const float (*g)[kFxMaxFrames], const float* const* in, V c, V d,
                   float* const* out) {
    Store(w, out[0] + f,
          ClampUnit(Load(w, g[0] + f) * Load(w, in[0] + f) + Load(w, g[4] + f) * c + Load(w, g[6] + f) * d));
    Store(w, out[1] + f,
          ClampUnit(Load(w, g[1] + f) * Load(w, in[1] + f) + Load(w, g[5] + f) * c + Load(w, g[7] + f) * d));
}

bool Active(const float* buffer, int32_t frames) {
    for (int32_t f = 0; f < frames; ++f)
        if (buffer[f] > kActivityThreshold || buffer[f] < -kActivityThreshold)
            return true;
    return false;
}

int32_t StepCount(const SectionRange& r) {
    return r.max - r.min + 1;
}

void CopyText(char* text, const char* value) {
    std::memcpy(text, value, std::strlen(value) + 1);
}

} // namespace

CY5fx::CY5fx() : mix_(std::make_unique<MixState>()) {
    MixState& m = *mix_;
    m.coefficient.fill(kGainCoefficient);
    m.target.fill(kGainFloor);
    for (int32_t i = 0; i < 8; ++i)
        m.scratchPointer[i] = m.scratch[i];
    CreateTypeObjects();
    ApplyRouting();
    ActivateUnit(0);
    ActivateUnit(1);
}

CY5fx::~CY5fx() = default;

void CY5fx::CreateTypeObjects() {
    for (int32_t u = 0; u < 2; ++u) {
        memory_[u].reset(AllocEffectMemory());
        if (!memory_[u])
            throw std::bad_alloc();
        for (int32_t t = 0; t < kEffectTypeCount; ++t)
            objects_[u][t] = CreateEffectType(t, memory_[u].get(), 1);
    }
}

int32_t CY5fx::GetEffectName(char* text) {
    CopyText(text, "Y5FX");
    return 1;
}

int32_t CY5fx::GetVendorString(char* text) {
    CopyText(text, "Nixa Inc.");
    return 1;
}

int32_t CY5fx::GetProductString(char* text) {
    CopyText(text, "Y5FX");
    return 1;
}

// ---- Parameters ----

void CY5fx::SetParameter(int32_t id, float value) {
    if (id < 0 || id >= kFxSectionParamCount)
        return;
    if (id < kFxSectionOwnCount) {
        const SectionRange& r = kSectionRanges[id];
        const int32_t n = NormalizedToIndex(StepCount(r), r.min, value);
        own_[id] = y5::NormalizeInRange(n, r.min, r.max);
        switch (id) {
        case kFxSectionFx1Type:
        case kFxSectionFx2Type:
            ChangeType(id, n);
            break;
        case kFxSectionPan1:
        case kFxSectionPan2:
            pan_[id - kFxSectionPan1] = n;
            UpdatePanTargets();
            break;
        case kFxSectionRouting:
            ChangeRouting(n);
            break;
        default:
            break;
        }
        return;
    }
    const int32_t unit = id < kFxSectionFx2First ? 0 : 1;
    const int32_t param = id - (unit == 0 ? kFxSectionFx1First : kFxSectionFx2First);
    if (active_[unit]->IsSwitching())
        saved_[unit][param] = value; // replayed when the new type becomes current
    else
        active_[unit]->SetParameter(param, 0, value);
}

float CY5fx::GetParameter(int32_t id) {
    if (id < 0 || id >= kFxSectionParamCount)
        return 0.0f;
    if (id < kFxSectionOwnCount)
        return own_[id];
    if (id < kFxSectionFx2First)
        return active_[0]->GetParameter(id - kFxSectionFx1First);
    return active_[1]->GetParameter(id - kFxSectionFx2First);
}

void CY5fx::SetParameterValue(int32_t unit, int32_t param, int32_t value, int32_t frame) {
    if (unit == kFxSectionUnit) {
        if (param < 0 || param >= kFxSectionOwnCount)
            return;
        if (param == kFxSectionPan1 || param == kFxSectionPan2)
            value = value > 128 ? (value & 127) : 0; // bit 7 switches the pan on
        const SectionRange& r = kSectionRanges[param];
        SetParameter(param, y5::NormalizeInRange(value, r.min, r.max));
        return;
    }
    if (unit < 0 || unit > 1 || param < 0 || param >= kFxUnitParamCount)
        return;
    // Converted by the object of the requested type, which may not be current yet.
    const float v = objects_[unit][type_[unit]]->ValueToNormalized(param, value);
    if (active_[unit]->IsSwitching())
        saved_[unit][param] = v;
    else
        active_[unit]->SetParameter(param, frame, v);
}

int32_t CY5fx::GetParameterValue(int32_t unit, int32_t param) {
    if (unit == kFxSectionUnit) {
        if (param < 0 || param >= kFxSectionOwnCount)
            return 0;
        const SectionRange& r = kSectionRanges[param];
        return NormalizedToIndex(StepCount(r), r.min, own_[param]);
    }
    if (unit < 0 || unit > 1 || param < 0 || param >= kFxUnitParamCount)
        return 0;
    const float v = active_[unit]->IsSwitching() ? saved_[unit][param] : active_[unit]->GetParameter(param);
    return objects_[unit][type_[unit]]->NormalizedToValue(param, v);
}

int32_t CY5fx::GetDefaultValue(int32_t type, int32_t param) {
    if (type < 0 || type >= kEffectTypeCount)
        return 0;
    CY5fxDsp& object = *objects_[0][type];
    return object.NormalizedToValue(param, object.GetDefaultParameter(param));
}

void CY5fx::SetOutputLevel(int32_t frame, float level) {
    queue_.QueueWord(frame, &outputLevel_, std::bit_cast<uint32_t>(level));
}

void CY5fx::Flush() {
    queue_.ApplyAll();
    queue_.Clear();
    mix_->gain.fill(0.0f); // everything fades in again
    active_[0]->Flush();
    active_[1]->Flush();
}

// ---- Gains, types and routing ----

void CY5fx::LeadGain(int32_t index, float value) {
    MixState& m = *mix_;
    m.target[index] = value * (1.0f - m.coefficient[index]) + kGainFloor;
}

// A unit's input gains: g0/g1 for FX1 and for both units in a serial routing (everything
// enters through FX1 there), g2/g3 for FX2 in the parallel routing.
void CY5fx::LeadInputGains(int32_t unit, float value) {
    const int32_t first = unit == 0 || Serial() ? 0 : 2;
    LeadGain(first, value);
    LeadGain(first + 1, value);
}

// The pans stay faded out while a routing change waits, and while FX2 changes type in the
// first serial routing, where C and D join FX2's input through them.
bool CY5fx::PansHeld() const {
    if (requestedRouting_ != routing_)
        return true;
    return requestedRouting_ == kFxRoutingSerial1 && active_[1] != nullptr && active_[1]->IsSwitching();
}

void CY5fx::UpdatePanTargets() {
    for (int32_t i = 0; i < 2; ++i) {
        float left = 0.0f, right = 0.0f;
        if (pan_[i] > 0 && !PansHeld()) {
            const float p = std::min(static_cast<float>(kPanTable[pan_[i] - 1]) / 1024.0f, kPanLimit);
            left = kPanLimit - p;
            right = p;
        }
        LeadGain(4 + 2 * i, left);
        LeadGain(5 + 2 * i, right);
    }
}

void CY5fx::ApplyRouting() {
    routing_ = requestedRouting_;
    for (int32_t i = 0; i < 4; ++i)
        LeadGain(i, 1.0f);
    UpdatePanTargets();
}

void CY5fx::ActivateUnit(int32_t unit) {
    CY5fxDsp* object = objects_[unit][type_[unit]].get();
    active_[unit] = object;
    object->AttachMemory(memory_[unit].get());
    object->Flush();
    object->Initialize();
    object->SetParameter(kFxUnitLevel, 0, object->GetDefaultParameter(kFxUnitLevel));
    object->SetParameter(kFxUnitSecondLevel, 0, object->GetDefaultParameter(kFxUnitSecondLevel));
    for (int32_t p = kFxUnitLevel; p < kFxUnitParamCount; ++p)
        object->SetParameter(p, 0, saved_[unit][p]);
    LeadInputGains(unit, 1.0f);
    if (Serial()) { // g2/g3 carry the C/D pass-through, faded by a routing request
        LeadGain(2, 1.0f);
        LeadGain(3, 1.0f);
    }
    UpdatePanTargets();
}

void CY5fx::ChangeType(int32_t unit, int32_t type) {
    type_[unit] = type;
    active_[unit]->BeginTypeChange();
    LeadInputGains(unit, 0.0f);
    CY5fxDsp& next = *objects_[unit][type];
    for (int32_t p = 0; p < kFxUnitParamCount; ++p)
        saved_[unit][p] = next.GetDefaultParameter(p);
    UpdatePanTargets();
}

void CY5fx::ChangeRouting(int32_t routing) {
    requestedRouting_ = routing;
    // Both units are re-made for the new routing with the values they have now.
    for (int32_t u = 0; u < 2; ++u)
        if (!active_[u]->IsSwitching())
            for (int32_t p = 0; p < kFxUnitParamCount; ++p)
                saved_[u][p] = active_[u]->GetParameter(p);
    own_[kFxSectionPan1] = (routing != kFxRoutingParallel ? 11.0f : 1.0f) / 101.0f;
    own_[kFxSectionPan2] = 11.0f / 101.0f;
    active_[0]->BeginTypeChange();
    active_[1]->BeginTypeChange();
    for (int32_t i = 0; i < 4; ++i)
        LeadGain(i, 0.0f);
    UpdatePanTargets();
}

bool CY5fx::GainsFaded(int32_t first, int32_t count) const {
    for (int32_t i = first; i < first + count; ++i)
        if (mix_->gain[i] > kGainFloor)
            return false;
    return true;
}

// A switching unit may take its new type once nothing reaches it any more and its old type's
// wet level has faded: then the old and the new type both put out the (faded) dry signal, and
// the change is inaudible. A unit that was not processed in the last block is silent anyway.
bool CY5fx::UnitFaded(int32_t unit) const {
    if (ranLastBlock_[unit] && !active_[unit]->IsSilent())
        return false;
    if (!GainsFaded(unit == 0 || Serial() ? 0 : 2, 2))
        return false;
    return unit == 0 || routing_ != kFxRoutingSerial1 || GainsFaded(4, 4);
}

void CY5fx::SwitchWhenFaded() {
    const bool switching0 = active_[0]->IsSwitching();
    const bool switching1 = active_[1]->IsSwitching();
    if (requestedRouting_ != routing_) {
        if (switching0 && switching1 && GainsFaded(0, 8) && UnitFaded(0) && UnitFaded(1)) {
            ApplyRouting();
            ActivateUnit(0);
            ActivateUnit(1);
            idle_ = {0, 0};
            cdActive_ = false;
        }
        return;
    }
    // Both switching: wait for both, since in a serial routing activating one would lead the
    // other's faded inputs back up.
    if (switching0 && switching1) {
        if (UnitFaded(0) && UnitFaded(1)) {
            ActivateUnit(0);
            ActivateUnit(1);
            idle_ = {0, 0};
        }
    } else if (switching0 || switching1) {
        const int32_t unit = switching0 ? 0 : 1;
        if (UnitFaded(unit)) {
            ActivateUnit(unit);
            idle_[unit] = 0;
        }
    }
}

// ---- Processing ----

void CY5fx::Process(const float* const* in, float* const* out, int32_t frames, bool enabled) {
    for (int32_t done = 0; done < frames; done += kFxMaxFrames) {
        const int32_t n = std::min(frames - done, kFxMaxFrames);
        const float* inPiece[4] = {in[0] + done, in[1] + done, in[2] + done, in[3] + done};
        float* outPiece[4] = {out[0] + done, out[1] + done, out[2] + done, out[3] + done};
        ProcessBlock(inPiece, outPiece, n, enabled);
    }
}

void CY5fx::ProcessBlock(const float* const* in, float* const* out, int32_t frames, bool enabled) {
    // Every routing writes all of outputs A and B, and the first serial one C and D as well;
    // elsewhere C and D stay 0 unless FX2 writes them.
    if (routing_ != kFxRoutingSerial1)
        for (int32_t k = 2; k < 4; ++k)
            std::memset(out[k], 0, sizeof(float) * static_cast<size_t>(frames));
    // The routine follows the routing in force; a requested one takes over only once everything
    // has faded out.
    switch (routing_) {
    case kFxRoutingParallel:
        ProcessParallel(in, out, frames, enabled);
        break;
    case kFxRoutingSerial1:
        ProcessSerial1(in, out, frames, enabled);
        break;
    default:
        ProcessSerial2(in, out, frames, enabled);
        break;
    }
    active_[0]->ClearQueue();
    active_[1]->ClearQueue();
    queue_.Apply(frames - 1); // the output level is not used per frame
    queue_.Clear();
    SwitchWhenFaded();
}

// Four gains from first on stepped once per frame through the block; frame f of ramp[i] is gain
// first + i after the step of frame f.
void CY5fx::GainRamps(int32_t first, int32_t frames, float (*ramp)[kFxMaxFrames]) {
    MixState& m = *mix_;
    y5::block::StepGains(&m.gain[first], &m.coefficient[first], &m.target[first], kGainFloor, frames, ramp);
}

void CY5fx::RunUnit(int32_t unit, float* const* in, float* const* out, int32_t frames, int32_t channel) {
    ranLastBlock_[unit] = idle_[unit] < kFxIdleBlocks;
    if (ranLastBlock_[unit])
        active_[unit]->Process(in, out, frames, channel);
}

void CY5fx::CountIdle(int32_t unit, const float* left, const float* right, int32_t frames) {
    if (Active(left, frames) || Active(right, frames))
        idle_[unit] = 0;
    else if (idle_[unit] < kFxIdleBlocks)
        ++idle_[unit];
}

// With the units bypassed each routing is a matrix of the moving gains and a clamp, worked out
// here in one pass with the operations of the full path (the clamp of outputs A and B there is a
// second clamp of clamped values, which changes nothing).
void CY5fx::ProcessParallel(const float* const* in, float* const* out, int32_t frames, bool enabled) {
    float* const* b = mix_->scratchPointer;
    float g[8][kFxMaxFrames];
    if (!enabled) {
        ranLastBlock_ = {false, false};
        GainRamps(0, frames, g);
        GainRamps(4, frames, g + 4);
        ForFrames(frames, [&](auto w, int32_t f) {
            MixBypassedAB(w, f, g, in, Load(w, g[2] + f) * Load(w, in[2] + f), Load(w, g[3] + f) * Load(w, in[3] + f),
                          out);
        });
        return;
    }
    ApplyInputGains(in, b, frames);
    if (Active(in[0], frames) || Active(in[1], frames))
        idle_[0] = 0;
    if (Active(in[2], frames) || Active(in[3], frames))
        idle_[1] = 0;
    RunUnit(0, b, b, frames, 0);
    RunUnit(1, b, out, frames, 2); // an idle FX2 leaves outputs C and D at 0
    CountIdle(0, b[0], b[1], frames);
    CountIdle(1, out[2], out[3], frames);
    GainRamps(4, frames, g + 4);
    ForFrames(frames, [&](auto w, int32_t f) {
        const auto left = Load(w, out[2] + f), right = Load(w, out[3] + f);
        Store(w, out[0] + f, ClampUnit(Load(w, b[0] + f) + Load(w, g[4] + f) * left + Load(w, g[6] + f) * right));
        Store(w, out[1] + f, ClampUnit(Load(w, b[1] + f) + Load(w, g[5] + f) * left + Load(w, g[7] + f) * right));
    });
}

// targets[k] = g_k x input k where targets[k] is set, the gains moving once per frame.
void CY5fx::ApplyInputGains(const float* const* in, float* const* targets, int32_t frames) {
    float g[4][kFxMaxFrames];
    GainRamps(0, frames, g);
    for (int32_t k = 0; k < 4; ++k)
        if (float* target = targets[k])
            ForFrames(frames, [&](auto w, int32_t f) { Store(w, target + f, Load(w, g[k] + f) * Load(w, in[k] + f)); });
}

// The serial routings' first stage: FX1 on the faded inputs A and B, in the scratch buffers 0/1;
// C and D faded into cd (or only their gains moved where cd is null).
void CY5fx::RunSerialFirst(const float* const* in, float* const* cd, int32_t frames) {
    float* const* b = mix_->scratchPointer;
    float* const targets[4] = {b[0], b[1], cd ? cd[0] : nullptr, cd ? cd[1] : nullptr};
    ApplyInputGains(in, targets, frames);
    if (Active(in[0], frames) || Active(in[1], frames))
        idle_[0] = 0;
    cdActive_ = Active(in[2], frames) || Active(in[3], frames);
    RunUnit(0, b, b, frames, 0);
    CountIdle(0, b[0], b[1], frames);
}

// The serial routings' second stage: FX2 on the scratch buffers 0/1, then outputs A and B.
void CY5fx::RunSerialSecond(float* const* out, int32_t frames) {
    float* const* b = mix_->scratchPointer;
    if (Active(b[0], frames) || Active(b[1], frames))
        idle_[1] = 0;
    RunUnit(1, b, b, frames, 0);
    CountIdle(1, b[0], b[1], frames);
    for (int32_t k = 0; k < 2; ++k)
        ForFrames(frames, [&](auto w, int32_t f) { Store(w, out[k] + f, ClampUnit(Load(w, b[k] + f))); });
}

// C and D pass through under their input gains g2/g3, which nothing else uses in a serial
// routing: they stay at 1 through type changes and fade with a routing change, so that outputs C
// and D do not jump when the routing that passes them starts or ends.
void CY5fx::ProcessSerial1(const float* const* in, float* const* out, int32_t frames, bool enabled) {
    float g[8][kFxMaxFrames];
    if (!enabled) {
        ranLastBlock_ = {false, false};
        GainRamps(0, frames, g);
        GainRamps(4, frames, g + 4);
        ForFrames(frames, [&](auto w, int32_t f) {
            const auto c = Load(w, in[2] + f), d = Load(w, in[3] + f);
            MixBypassedAB(w, f, g, in, c, d, out);
            Store(w, out[2] + f, Load(w, g[2] + f) * c);
            Store(w, out[3] + f, Load(w, g[3] + f) * d);
        });
        return;
    }
    RunSerialFirst(in, out + 2, frames);
    float* const* b = mix_->scratchPointer;
    GainRamps(4, frames, g + 4);
    ForFrames(frames, [&](auto w, int32_t f) {
        const auto c = Load(w, in[2] + f), d = Load(w, in[3] + f);
        Store(w, b[0] + f, ClampUnit(Load(w, b[0] + f) + Load(w, g[4] + f) * c + Load(w, g[6] + f) * d));
        Store(w, b[1] + f, ClampUnit(Load(w, b[1] + f) + Load(w, g[5] + f) * c + Load(w, g[7] + f) * d));
    });
    RunSerialSecond(out, frames);
}

// Outputs C and D stay cleared.
void CY5fx::ProcessSerial2(const float* const* in, float* const* out, int32_t frames, bool enabled) {
    float g[8][kFxMaxFrames];
    if (!enabled) {
        ranLastBlock_ = {false, false};
        GainRamps(0, frames, g); // g2 and g3 move but are not used
        GainRamps(4, frames, g + 4);
        ForFrames(frames, [&](auto w, int32_t f) {
            const auto left = Load(w, g[0] + f) * Load(w, in[0] + f), right = Load(w, g[1] + f) * Load(w, in[1] + f);
            Store(w, out[0] + f, ClampUnit(Load(w, g[4] + f) * left + Load(w, g[6] + f) * right));
            Store(w, out[1] + f, ClampUnit(Load(w, g[5] + f) * left + Load(w, g[7] + f) * right));
        });
        return;
    }
    RunSerialFirst(in, nullptr, frames);
    float* const* b = mix_->scratchPointer;
    GainRamps(4, frames, g + 4);
    ForFrames(frames, [&](auto w, int32_t f) {
        const auto left = Load(w, b[0] + f), right = Load(w, b[1] + f);
        Store(w, b[0] + f, ClampUnit(Load(w, g[4] + f) * left + Load(w, g[6] + f) * right));
        Store(w, b[1] + f, ClampUnit(Load(w, g[5] + f) * left + Load(w, g[7] + f) * right));
    });
    RunSerialSecond(out, frames);
}

bool CY5fx::IsUnitActive(int32_t unit) {
    if (unit == 0)
        return idle_[0] < kFxIdleBlocks || idle_[1] < kFxIdleBlocks;
    if (unit != 1)
        return false;
    return routing_ == kFxRoutingParallel ? idle_[1] < kFxIdleBlocks : cdActive_;
}
