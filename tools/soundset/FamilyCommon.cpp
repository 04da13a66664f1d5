/*
 * Lays out the key zones of an instrument and mixes a noise burst into a rendered frame. Zone
 * lists come in key order and end at key 127. The burst is added from sample zero up to the loop
 * start, or the frame's end if that is nearer, so the loop start must be set first.
 */
#include <algorithm>

#include "tools/soundset/Families.h"

namespace soundset {

std::vector<ZoneKey> SpreadZones(int lowSample, int highSample, int step, int above) {
    std::vector<ZoneKey> zones;
    for (int key = lowSample; key <= highSample; key += step)
        zones.push_back({key, std::min(key + above, 127)});
    // Keys 36 to 60 in steps of 12 with 6 above give top keys 42, 54 and 66; the last zone then
    // keeps 66 as bandKey and stretches to 127. Needs lowSample at or below highSample.
    zones.back().bandKey = zones.back().topKey;
    zones.back().topKey = 127;
    return zones;
}

std::vector<ZoneKey> SingleZone(int sampleKey) {
    return {{sampleKey, 127}};
}

void AddAttackNoise(Frame& f, double level, double centreHz, double q, double decaySeconds, uint64_t seed,
                    double bandLimitHz) {
    if (level <= 0)
        return;
    const int64_t end = std::min<int64_t>(f.loopStart, f.length);
    // The burst has died away before the loop: it fades out over the last part of the attack.
    const double fadeFrom = 0.5 * end / kRate, fadeTo = 0.9 * end / kRate;
    Rng rng(seed);
    Biquad band = Biquad::BandPass(std::min(centreHz, 0.8 * bandLimitHz), q);
    std::vector<float> burst(end);
    double peak = 1e-12;
    for (int64_t n = 0; n < end; ++n) {
        const double t = n / kRate;
        const double env = std::exp(-t / decaySeconds) * (1.0 - Smooth(t, fadeFrom, fadeTo)) * Smooth(t, 0, 0.0008);
        burst[n] = static_cast<float>(band.Process(rng.Symmetric()) * env);
    }
    // Done before the peak is measured, so level is the peak of what is really added.
    BandLimit(burst, bandLimitHz);
    for (float v : burst)
        peak = std::max(peak, static_cast<double>(std::fabs(v)));
    const double scale = level / peak;
    for (int64_t n = 0; n < end; ++n)
        f.data[n] += static_cast<float>(burst[n] * scale);
}

} // namespace soundset
