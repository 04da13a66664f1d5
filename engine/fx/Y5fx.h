// One effect section: two effect units (FX1, FX2), each able to run any of the 35 effect types,
// joined by one of three routings, with four inputs and four outputs (buses A, B, C, D) and
// blocks of at most 32 frames at the internal rate. The host owns ten: an insert section per
// timbre bus and the master section.
//
// Type and routing changes never click: the section fades the affected inputs out (0.995 per
// frame), the old type's level fades out with them, and only when both have faded does the new
// type become current, with its parameters, and fade back in. Parameters written meanwhile wait
// in the unit's saved values. Every type object and both state blocks are made at construction,
// so nothing is allocated while processing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/fx/FxTypeTable.h"
#include "engine/fx/Y5fxDsp.h"

// Section parameters (FxSectionParamId); 12..43 address FX1's unit parameters (id - 12), 44..75
// FX2's (id - 44).
enum FxSectionParamId : int32_t {
    kFxSectionFx1Type = 0,
    kFxSectionFx2Type = 1,
    kFxSectionPan1 = 6, // 0..101, 0 = off, 51 = centre
    kFxSectionPan2 = 7,
    kFxSectionRouting = 8, // FxRoutingMode
    kFxSectionOwnCount = 12,
    kFxSectionFx1First = 12,
    kFxSectionFx2First = 44,
    kFxSectionParamCount = 76,
};

enum FxRoutingMode : int32_t {
    kFxRoutingParallel = 0, // FX1 on A/B, FX2 on C/D panned into A/B
    kFxRoutingSerial1 = 1,  // FX1, then C/D panned in, then FX2; C/D also pass through
    kFxRoutingSerial2 = 2,  // FX1, the pan matrix, FX2; C/D outputs silent
};

// Unit argument of SetParameterValue and GetParameterValue that addresses the section itself.
inline constexpr int32_t kFxSectionUnit = 2;

inline constexpr int32_t kFxMaxFrames = 32;
// Blocks of silence in and out after which a unit stops being processed.
inline constexpr int32_t kFxIdleBlocks = 500;

class CY5fx {
public:
    // Throws std::bad_alloc when the state blocks cannot be made.
    CY5fx();
    virtual ~CY5fx();
    CY5fx(const CY5fx&) = delete;
    CY5fx& operator=(const CY5fx&) = delete;

    // text receives a short, zero-terminated string.
    virtual int32_t GetEffectName(char* text);
    virtual int32_t GetVendorString(char* text);
    virtual int32_t GetProductString(char* text);
    virtual int32_t GetVendorVersion() { return 1000; }
    virtual int32_t GetFlags() { return 1; }
    // id 0..75, value 0..1; other ids are ignored.
    virtual void SetParameter(int32_t id, float value);
    virtual float GetParameter(int32_t id);
    // unit 0/1: a unit parameter 0..31 as its integer value; unit 2: a section parameter 0..11
    // (pans packed: bit 7 on, bits 0-6 the position). Anything else is ignored.
    virtual void SetParameterValue(int32_t unit, int32_t param, int32_t value, int32_t frame);
    virtual int32_t GetParameterValue(int32_t unit, int32_t param);
    virtual void Flush();
    virtual void SetOutputLevel(int32_t frame, float level);
    virtual float GetOutputLevel() { return outputLevel_; }
    // The default integer value of a unit parameter of an effect type.
    virtual int32_t GetDefaultValue(int32_t type, int32_t param);
    // Four input and four output buffers of frames samples; outputs must not alias inputs. With
    // enabled false the units are bypassed but the routing's mixing still runs.
    virtual void Process(const float* const* in, float* const* out, int32_t frames, bool enabled);
    // Whether the unit's output pair carries sound.
    virtual bool IsUnitActive(int32_t unit);

private:
    // FxMixState: gains g0..g3 on the inputs A..D, g4..g7 the pan gains (pan 1: g4 left, g5
    // right; pan 2: g6, g7). Each moves once per frame as g = k g + T - floor; a target T that
    // leads towards v is stored as v (1 - k) + floor.
    struct MixState {
        std::array<float, 8> gain{};
        std::array<float, 8> coefficient{};
        std::array<float, 8> target{};
        alignas(16) float scratch[8][kFxMaxFrames]{};
        float* scratchPointer[8]{};
    };

    void ProcessBlock(const float* const* in, float* const* out, int32_t frames, bool enabled);
    void ProcessParallel(const float* const* in, float* const* out, int32_t frames, bool enabled);
    void ProcessSerial1(const float* const* in, float* const* out, int32_t frames, bool enabled);
    void ProcessSerial2(const float* const* in, float* const* out, int32_t frames, bool enabled);
    void RunUnit(int32_t unit, float* const* in, float* const* out, int32_t frames, int32_t channel);
    void CountIdle(int32_t unit, const float* left, const float* right, int32_t frames);
    void GainRamps(int32_t first, int32_t frames, float (*ramp)[kFxMaxFrames]);
    void ApplyInputGains(const float* const* in, float* const* targets, int32_t frames);
    void RunSerialFirst(const float* const* in, float* const* cd, int32_t frames);
    void RunSerialSecond(float* const* out, int32_t frames);
    void SwitchWhenFaded();
    bool UnitFaded(int32_t unit) const;
    bool GainsFaded(int32_t first, int32_t count) const;

    void CreateTypeObjects();
    void ApplyRouting();
    void ActivateUnit(int32_t unit);
    void LeadInputGains(int32_t unit, float value);
    void LeadGain(int32_t index, float value);
    void UpdatePanTargets();
    bool PansHeld() const;
    void ChangeType(int32_t unit, int32_t type);
    void ChangeRouting(int32_t routing);
    bool Serial() const { return routing_ != kFxRoutingParallel; }

    std::array<float, kFxSectionOwnCount> own_{};
    int32_t routing_ = kFxRoutingSerial1;
    int32_t requestedRouting_ = kFxRoutingSerial1;
    std::array<int32_t, 2> type_{};
    float outputLevel_ = 0.0f;
    std::array<int32_t, 2> pan_{}; // 0..101, 0 = off
    std::array<CY5fxDsp*, 2> active_{};
    std::array<std::array<std::unique_ptr<CY5fxDsp>, kEffectTypeCount>, 2> objects_;
    std::array<y5::EffectMemoryPtr, 2> memory_;
    std::array<int32_t, 2> idle_{};
    std::array<bool, 2> ranLastBlock_{};
    bool cdActive_ = false;
    std::array<std::array<float, kFxUnitParamCount>, 2> saved_{};
    y5::DeferredWriteQueue queue_{1};
    std::unique_ptr<MixState> mix_;
};
