// Drives effect types through a real effect section: FX1 runs the type on inputs A/B in the
// parallel routing with both pans off, so outputs A/B are FX1's output and nothing else.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/fx/Y5fx.h"

namespace fxtest {

inline constexpr float kRate = 31250.0f;
inline constexpr int32_t kSecond = 31250;

struct Stereo {
    std::vector<float> left, right;

    explicit Stereo(int32_t frames = 0) : left(frames), right(frames) {}
    int32_t Frames() const { return static_cast<int32_t>(left.size()); }
};

// Unit impulses (of the given heights) at frame at.
inline Stereo Impulse(int32_t frames, float left, float right, int32_t at = 0) {
    Stereo s(frames);
    s.left[at] = left;
    s.right[at] = right;
    return s;
}

inline Stereo Sine(int32_t frames, float hz, float amplitude, float phase = 0.0f) {
    Stereo s(frames);
    for (int32_t n = 0; n < frames; ++n)
        s.left[n] = s.right[n] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hz * n / kRate + phase);
    return s;
}

// A full-scale chord: four tones whose sum peaks near 1 on each side, the right voiced apart
// from the left.
inline Stereo Chord(int32_t frames) {
    Stereo s(frames);
    const float hz[4] = {220.0f, 277.2f, 329.6f, 440.0f};
    for (int32_t n = 0; n < frames; ++n) {
        float l = 0.0f, r = 0.0f;
        for (int32_t k = 0; k < 4; ++k) {
            const float w = 2.0f * std::numbers::pi_v<float> * hz[k] * n / kRate;
            l += 0.25f * std::sin(w);
            r += 0.25f * std::sin(w + 0.7f * k);
        }
        s.left[n] = l;
        s.right[n] = r;
    }
    return s;
}

// Root mean square of channel from first (inclusive) to last (exclusive).
inline float Rms(const std::vector<float>& channel, int32_t first, int32_t last) {
    double sum = 0.0;
    for (int32_t n = first; n < last; ++n)
        sum += static_cast<double>(channel[n]) * channel[n];
    return static_cast<float>(std::sqrt(sum / (last - first)));
}

class Rig {
public:
    // Selects the type on FX1, switches the unit on and lets the change and every fade settle.
    explicit Rig(int32_t type, bool on = true) : type_(type) {
        section_.SetParameterValue(kFxSectionUnit, kFxSectionRouting, kFxRoutingParallel, 0);
        section_.SetParameterValue(kFxSectionUnit, kFxSectionPan1, 0, 0);
        section_.SetParameterValue(kFxSectionUnit, kFxSectionPan2, 0, 0);
        section_.SetParameterValue(kFxSectionUnit, kFxSectionFx1Type, type, 0);
        section_.SetParameterValue(0, kFxUnitOn, on ? 1 : 0, 0);
        Settle(8192); // the change waits for the input to fade (919 frames), then fades back in
    }

    // A unit parameter as its integer value, as the host object sends it.
    Rig& Set(int32_t param, int32_t value) {
        section_.SetParameterValue(0, param, value, 0);
        return *this;
    }
    // Renders silence until the applied level has reached the stored one (from 0 to 1 takes
    // 2,760 frames). A unit goes idle after 500 silent blocks (16,000 frames), which stops its
    // LFOs; a rig stays below that until it renders sound.
    void Settle(int32_t frames = 4096) { Render(Stereo(frames)); }

    Stereo Render(const Stereo& in, bool enabled = true) {
        const int32_t frames = in.Frames();
        Stereo out(frames);
        std::vector<float> silence(kFxMaxFrames), c(kFxMaxFrames), d(kFxMaxFrames);
        for (int32_t start = 0; start < frames; start += kFxMaxFrames) {
            const int32_t n = std::min(kFxMaxFrames, frames - start);
            const float* i[4] = {in.left.data() + start, in.right.data() + start, silence.data(), silence.data()};
            float* o[4] = {out.left.data() + start, out.right.data() + start, c.data(), d.data()};
            section_.Process(i, o, n, enabled);
        }
        return out;
    }

    CY5fx& Section() { return section_; }
    int32_t Type() const { return type_; }

private:
    CY5fx section_;
    int32_t type_;
};

// The first frame from `from` on where either side's output leaves zero by more than threshold,
// or -1.
inline int32_t FirstArrival(const Stereo& out, int32_t from, float threshold = 0.0f) {
    for (int32_t n = from; n < out.Frames(); ++n)
        if (std::fabs(out.left[n]) > threshold || std::fabs(out.right[n]) > threshold)
            return n;
    return -1;
}
inline int32_t FirstArrival(const std::vector<float>& channel, int32_t from, float threshold = 0.0f) {
    for (int32_t n = from; n < static_cast<int32_t>(channel.size()); ++n)
        if (std::fabs(channel[n]) > threshold)
            return n;
    return -1;
}

// The largest difference between two renders of the same length, over both sides.
inline float LargestDifference(const Stereo& a, const Stereo& b) {
    float largest = 0.0f;
    for (int32_t n = 0; n < a.Frames(); ++n)
        largest = std::max({largest, std::fabs(a.left[n] - b.left[n]), std::fabs(a.right[n] - b.right[n])});
    return largest;
}

// How much an impulse response depends on when the impulse comes: the largest difference
// between the responses of two rigs set up alike (setup(rig) before they settle) whose lead-ins
// differ by shift frames, so that their LFOs stand at other phases.
template <class Setup> float TimeVariance(int32_t type, int32_t shift, int32_t frames, Setup setup) {
    Stereo responses[2];
    for (int32_t i = 0; i < 2; ++i) {
        Rig rig(type);
        setup(rig);
        rig.Settle(3000 + shift * i);
        responses[i] = rig.Render(Impulse(frames, 0.5f, 0.5f, 100));
    }
    return LargestDifference(responses[0], responses[1]);
}

inline bool AllFiniteWithin(const Stereo& out, float limit = 1.0f) {
    for (const std::vector<float>* channel : {&out.left, &out.right})
        for (float x : *channel)
            if (!std::isfinite(x) || x > limit || x < -limit)
                return false;
    return true;
}

} // namespace fxtest
