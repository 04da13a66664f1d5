/*
 * Renders the zones and drum sources of a plan in parallel, then scales and appends them one by
 * one to a single 16-bit wave array, and last writes the records that point into it. Each render
 * has its own slot, numbered in plan order, so the layout of the wave data does not depend on
 * which thread finishes first. Storing has to precede the records, because only then are sample
 * positions and pitch offsets known. A source is stored once, and multisound entries that name the
 * same source share its samples while each carries its own level, cutoff and decay.
 */
#include "tools/soundset/Assembly.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace soundset {

namespace {

// The value depends on the bytes of the text alone, with the product wrapping at 64 bits, so a
// source id gives the same render seed on every run, which std::hash does not promise. Changing
// the constants or an id changes the seed its zones are rendered with.
uint64_t HashText(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

// Where a stored sample lies in the wave data.
struct StoredSample {
    // Positions count 16-bit values from the start of the whole wave array. The end is one past
    // the last sample and leaves out the padding that follows it.
    uint32_t start = 0, loopStart = 0, end = 0;
    bool looped = false;
    int pitchOffset = 0; // 1/128 semitone
};

// Indexes of a source in the plan and of a zone in that source. Jobs of one source stand side by
// side in zone order, which Assemble relies on when it groups them again.
struct ZoneJob {
    int source, zone;
};

double Peak(const RenderedSample& s) {
    double peak = 0;
    for (float v : s.data)
        peak = std::max(peak, static_cast<double>(std::fabs(v)));
    return peak;
}

// The divisor is at least 1, so an empty sample gives 0 instead of a division by zero.
double Rms(const RenderedSample& s) {
    double sum = 0;
    for (float v : s.data)
        sum += static_cast<double>(v) * v;
    return std::sqrt(sum / std::max<size_t>(s.data.size(), 1));
}

// Gains that give every zone of a source the same loudness (RMS over the sample), as high as
// the zone with the largest peak allows.
std::vector<double> EqualLoudnessGains(const std::vector<const RenderedSample*>& zones) {
    // Each zone could reach an RMS of kPeakTarget * rms / peak before its peak passes the target,
    // and the smallest of these is what all can share. With peaks 1.0 and 0.8 and RMS 0.5 and 0.2
    // the limits are 0.5 and 0.25 of kPeakTarget. The gains become 0.5 and 1.25 times kPeakTarget,
    // so the second zone peaks exactly at it and the first at half.
    double target = 1e300;
    for (const RenderedSample* z : zones) {
        const double peak = Peak(*z), rms = Rms(*z);
        if (peak > 0 && rms > 0)
            target = std::min(target, kPeakTarget * rms / peak);
    }
    std::vector<double> gains;
    for (const RenderedSample* z : zones) {
        const double rms = Rms(*z);
        // A silent zone took no part in the target and gets gain 0, which avoids dividing by its
        // zero RMS. If all zones are silent the target is still 1e300 and every gain is 0.
        gains.push_back(rms > 0 && target < 1e300 ? target / rms : 0.0);
    }
    return gains;
}

// Scales a rendered sample (full scale 1.0 after `gain`), appends it and its padding to the
// wave data.
StoredSample Store(std::vector<int16_t>& wave, const RenderedSample& s, double noteHz, double gain) {
    if (s.data.empty())
        throw std::runtime_error("a source rendered an empty sample");
    // From here the gain maps 1.0 to 32767. The cast to int16_t below does not clamp, so callers
    // must pass a gain that keeps the peak within full scale.
    gain *= 32767.0;
    StoredSample out;
    out.start = static_cast<uint32_t>(wave.size());
    for (float v : s.data)
        wave.push_back(static_cast<int16_t>(std::lround(v * gain)));
    // Taken before the padding is appended, so the padding never counts as part of the sample.
    out.end = static_cast<uint32_t>(wave.size());
    out.looped = s.loopStart >= 0;
    if (out.looped) {
        out.loopStart = out.start + static_cast<uint32_t>(s.loopStart);
        const uint32_t loop = out.end - out.loopStart;
        if (s.loopStart < 1 || loop < 8)
            throw std::runtime_error("a loop starts at the sample start or is shorter than the interpolator reads");
        // The padding repeats the loop from its start, so a read running past the end finds the
        // same values as after the jump back. The modulo covers a loop shorter than the padding:
        // with a loop of 8, the ninth padding value is the loop's first again.
        for (uint32_t k = 0; k < y5::kSamplePadding; ++k)
            wave.push_back(wave[out.loopStart + k % loop]);
    } else {
        // An unlooped sample still needs a valid position for its loop word, and is followed by
        // silence.
        out.loopStart = out.start;
        wave.insert(wave.end(), y5::kSamplePadding, 0);
    }
    // An octave is 12 * 128 = 1536 steps, so a sample sounding at 880 Hz for a 440 Hz note gets
    // +1536. Drums pass a noteHz of 0 and keep offset 0.
    if (s.soundingHz > 0 && noteHz > 0)
        out.pitchOffset = static_cast<int>(std::lround(1536.0 * std::log2(s.soundingHz / noteHz)));
    // The zone record keeps the offset as a signed 16-bit number.
    if (out.pitchOffset < -32768 || out.pitchOffset > 32767)
        throw std::runtime_error("pitch offset out of range");
    // LoopWord puts the loop flag into the same word as a position, so positions must stay within
    // the mask or they would run into the flag.
    if (wave.size() > y5::kLoopStartMask)
        throw std::runtime_error("the wave data outgrew the 26-bit sample positions");
    return out;
}

// Fills the whole field with blanks first, so a shorter name ends in blanks and has no terminating
// zero.
void PutName(uint8_t* field, const std::string& name, size_t width) {
    if (name.size() > width)
        throw std::runtime_error("name too long: " + name);
    std::memset(field, ' ', width);
    std::memcpy(field, name.data(), name.size());
}

uint32_t LoopWord(const StoredSample& s) {
    return s.loopStart | (s.looped ? y5::kLoopOnBit : 0u);
}

// Unlike PutName on its own, this cuts a long name to the width instead of throwing. Bytes between
// the width and the category stay zero: a width of 10 leaves bytes 10 to 12 zero. The width must
// not pass 13, where the mask is written.
void AppendNameRecord(std::vector<uint8_t>& table, const std::string& name, size_t width, uint16_t mask) {
    uint8_t r[SoundName::kSize] = {};
    PutName(r + SoundName::kName, name.substr(0, std::min(name.size(), width)), width);
    y5::StoreU16LE(r + SoundName::kCategory, mask);
    table.insert(table.end(), r, r + SoundName::kSize);
}

} // namespace

// Workers draw indexes from one atomic counter, so each index is run once and a slow job does not
// hold up the rest. Jobs for different indexes must be able to run at the same time.
void RunParallel(size_t count, int threads, const std::function<void(size_t)>& job) {
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < count; i = next++)
            job(i);
    };
    // The calling thread is one of the workers, so only threads - 1 are started; a count of 0 or
    // less runs everything here. Joining makes the results of all jobs visible to the caller.
    std::vector<std::thread> pool;
    for (int t = 1; t < std::max(threads, 1); ++t)
        pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool)
        t.join();
}

// Raising a sample by n semitones multiplies its frequencies by 2^(n/12), so the limit is the
// ceiling divided by that. For sample key 60 and top key 71, n is 11 + 1 = 12 and the limit is
// half the ceiling. A top key below the sample key counts as no transposition.
double ZoneBandLimit(int sampleKey, int topKey) {
    const int up = std::max(topKey - sampleKey, 0) + 1;
    return kBandCeilingHz / std::pow(2.0, up / 12.0);
}

BuiltSoundSet Assemble(const SoundSetPlan& plan, int threads, bool report) {
    // Render everything first, in any order, then store in plan order.
    std::vector<ZoneJob> zoneJobs;
    for (size_t s = 0; s < plan.sources.size(); ++s)
        for (size_t z = 0; z < plan.sources[s].zones.size(); ++z)
            zoneJobs.push_back({static_cast<int>(s), static_cast<int>(z)});
    const size_t total = zoneJobs.size() + plan.drumSources.size();
    // Sized before the threads start: each job writes only its own element, so no lock is needed
    // and nothing is reallocated. Zones come first, then drums.
    std::vector<RenderedSample> rendered(total);
    std::vector<double> noteHz(total, 0.0);
    RunParallel(total, threads, [&](size_t i) {
        if (i < zoneJobs.size()) {
            const InstrumentSource& src = plan.sources[zoneJobs[i].source];
            const ZoneKey& key = src.zones[zoneJobs[i].zone];
            ZoneRequest r;
            r.sampleKey = key.sampleKey;
            r.noteHz = KeyHz(key.sampleKey);
            // The fundamental always passes whole (below the taper's knee), even in a top zone
            // whose transposition leaves room for nothing above it.
            r.noiseLimitHz = ZoneBandLimit(key.sampleKey, key.bandKey >= 0 ? key.bandKey : key.topKey);
            r.bandLimitHz = std::max(r.noiseLimitHz, 1.34 * r.noteHz);
            // Built from the source's id and the zone's index, so neither the thread nor the
            // source's place in the plan affects it.
            r.seed = HashSeed(HashText(src.id), static_cast<uint64_t>(zoneJobs[i].zone));
            rendered[i] = src.render(r);
            noteHz[i] = r.noteHz;
        } else {
            rendered[i] = plan.drumSources[i - zoneJobs.size()].render();
        }
    });

    BuiltSoundSet out;
    std::vector<std::vector<StoredSample>> zoneSamples(plan.sources.size());
    // The inner loop advances i by a whole source. Sources of 3 and 2 zones take i from 0 to 3 to
    // 5, and a source without zones has no jobs and is never met.
    for (size_t i = 0; i < zoneJobs.size();) {
        const int source = zoneJobs[i].source;
        const size_t zones = plan.sources[source].zones.size();
        std::vector<const RenderedSample*> samples;
        for (size_t z = 0; z < zones; ++z)
            samples.push_back(&rendered[i + z]);
        const std::vector<double> gains = EqualLoudnessGains(samples);
        for (size_t z = 0; z < zones; ++z, ++i)
            zoneSamples[source].push_back(Store(out.wave, rendered[i], noteHz[i], gains[z]));
    }
    std::vector<StoredSample> drumSamples;
    for (size_t i = zoneJobs.size(); i < total; ++i) {
        // Drums are scaled one at a time to the peak target, with no loudness matching between
        // them. A silent one is stored as zeros.
        const double peak = Peak(rendered[i]);
        drumSamples.push_back(Store(out.wave, rendered[i], 0.0, peak > 0 ? kPeakTarget / peak : 0.0));
    }
    if (report) { // sizes per source, for budgeting the 48 MB
        for (size_t s = 0; s < plan.sources.size(); ++s) {
            size_t n = 0;
            for (const StoredSample& z : zoneSamples[s])
                n += z.end - z.start;
            std::fprintf(stderr, "%-22s %8zu samples\n", plan.sources[s].id.c_str(), n);
        }
        size_t drums = 0;
        for (size_t d = 0; d < drumSamples.size(); ++d) {
            drums += drumSamples[d].end - drumSamples[d].start;
            std::fprintf(stderr, "drum %-16s %8u samples\n", plan.drumSources[d].id.c_str(),
                         drumSamples[d].end - drumSamples[d].start);
        }
        std::fprintf(stderr, "drums: %zu sources, %zu samples\n", drumSamples.size(), drums);
    }

    for (int t = 0; t < y5::kBankCount; ++t) {
        for (const MultisoundEntry& e : plan.multisounds[t]) {
            const InstrumentSource& src = plan.sources.at(e.source);
            // Checked here because the name table further down would silently cut the name to 10
            // characters.
            if (e.name.size() > 10)
                throw std::runtime_error("multisound name longer than 10 characters: " + e.name);
            uint8_t m[y5::Multisound::kSize] = {};
            // The index of this multisound's first zone in its table, so it must be read before
            // its zones are appended. After multisounds of 3 and 5 zones the next one starts at 8.
            y5::StoreU32LE(m + y5::Multisound::kFirstZone,
                           static_cast<uint32_t>(out.zones[t].size() / y5::Zone::kSize));
            m[y5::Multisound::kZoneCount] = static_cast<uint8_t>(src.zones.size());
            PutName(m + y5::Multisound::kName, e.name, y5::Multisound::kNameLength);
            out.multisounds[t].insert(out.multisounds[t].end(), m, m + sizeof m);
            for (size_t z = 0; z < src.zones.size(); ++z) {
                const StoredSample& s = zoneSamples[e.source][z];
                uint8_t r[y5::Zone::kSize] = {};
                r[y5::Zone::kTopKey] = static_cast<uint8_t>(src.zones[z].topKey);
                r[y5::Zone::kSampleKey] =
                    static_cast<uint8_t>(src.zones[z].sampleKey | (src.fixedPitch ? y5::Zone::kFixedPitch : 0));
                // Signed variations go through int8_t to keep their two's complement byte: -3 is
                // stored as 0xFD.
                r[y5::Zone::kLevel] = static_cast<uint8_t>(static_cast<int8_t>(e.variation.level));
                r[y5::Zone::kCutoff] = static_cast<uint8_t>(static_cast<int8_t>(e.variation.cutoff));
                r[y5::Zone::kDecayScale] = static_cast<uint8_t>(static_cast<int8_t>(e.variation.decay));
                y5::StoreU16LE(r + y5::Zone::kPitchOffset, static_cast<uint16_t>(static_cast<int16_t>(s.pitchOffset)));
                y5::StoreU32LE(r + y5::Zone::kStart, s.start);
                y5::StoreU32LE(r + y5::Zone::kLoop, LoopWord(s));
                y5::StoreU32LE(r + y5::Zone::kEnd, s.end);
                out.zones[t].insert(out.zones[t].end(), r, r + sizeof r);
            }
        }
        for (const DrumEntry& e : plan.drums[t]) {
            // The pitch offset comes from the entry, so entries may share one stored sample at
            // different pitches.
            const StoredSample& s = drumSamples.at(e.source);
            uint8_t r[y5::DrumSound::kSize] = {};
            PutName(r + y5::DrumSound::kName, e.name, y5::DrumSound::kNameLength);
            y5::StoreU16LE(r + y5::DrumSound::kPitchOffset, static_cast<uint16_t>(static_cast<int16_t>(e.pitchOffset)));
            y5::StoreU32LE(r + y5::DrumSound::kStart, s.start);
            y5::StoreU32LE(r + y5::DrumSound::kLoop, LoopWord(s));
            y5::StoreU32LE(r + y5::DrumSound::kEnd, s.end);
            out.drumSounds[t].insert(out.drumSounds[t].end(), r, r + sizeof r);
        }
    }

    // Each table holds exactly the entries its banks address.
    for (int t = 0; t < y5::kBankCount; ++t) {
        // Ranges include their last index, so a table needs the highest last + 1 entries, and one
        // that no bank addresses must be empty. This check has to come before the name tables,
        // which index the plan without bounds checks.
        int multisounds = 0, drums = 0;
        for (int bank = 0; bank < y5::kBankCount; ++bank) {
            if (y5::kMultisoundBankRanges[bank].table == t)
                multisounds = std::max(multisounds, y5::kMultisoundBankRanges[bank].last + 1);
            if (y5::kDrumSoundBankRanges[bank].table == t)
                drums = std::max(drums, y5::kDrumSoundBankRanges[bank].last + 1);
        }
        if (plan.multisounds[t].size() != static_cast<size_t>(multisounds) ||
            plan.drums[t].size() != static_cast<size_t>(drums))
            throw std::runtime_error("table " + std::to_string(t) + " holds " +
                                     std::to_string(plan.multisounds[t].size()) + " multisounds and " +
                                     std::to_string(plan.drums[t].size()) + " drum sounds, not " +
                                     std::to_string(multisounds) + " and " + std::to_string(drums));
    }

    // The library's name tables: bank by bank, the multisounds each bank addresses; the drum
    // sounds of a bank with a table start with "No Assign" (drum sound number 0).
    for (int bank = 0; bank < y5::kBankCount; ++bank) {
        const y5::BankTableRange& ms = y5::kMultisoundBankRanges[bank];
        for (int i = ms.first; ms.table >= 0 && i <= ms.last; ++i) {
            const MultisoundEntry& e = plan.multisounds[ms.table][i];
            AppendNameRecord(out.multisoundNames, e.name, 10, e.category);
            ++out.multisoundNameCount;
        }
        const y5::BankTableRange& ds = y5::kDrumSoundBankRanges[bank];
        if (ds.table < 0)
            continue;
        // It takes a record of its own and is counted, so the bank's first real drum sound follows
        // as number 1.
        AppendNameRecord(out.drumSoundNames, "No Assign", 12, 0);
        ++out.drumSoundNameCount;
        for (int i = ds.first; i <= ds.last; ++i) {
            const DrumEntry& e = plan.drums[ds.table][i];
            AppendNameRecord(out.drumSoundNames, e.name, 12, e.category);
            ++out.drumSoundNameCount;
        }
    }
    return out;
}

} // namespace soundset
