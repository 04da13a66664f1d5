// Checks the sound set the generator wrote for this build: y5ex.dat in the bundle, the sample
// tables compiled into y5engine and the name tables compiled into y5core.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "data/SoundNameTables.h"
#include "engine/SampleTables.h"
#include "engine/WaveDataCodec.h"

namespace {

const std::string kResources = std::string(Y5_BUNDLE_DIR) + "/Contents/Resources";
constexpr double kRate = 31250.0;

// Opening at the end lets tellg give the size before the read. A file that cannot be opened gives
// an empty vector, and the seek and read then do nothing on the failed stream.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::vector<uint8_t> bytes(in ? static_cast<size_t>(in.tellg()) : 0);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// The decoded wave data, read once for the whole suite.
const std::vector<int16_t>& Wave() {
    // The lambda runs on the first call only; later calls get a reference to the same samples. The
    // bytes must be unscrambled in place before they are joined into words.
    static const std::vector<int16_t> wave = [] {
        std::vector<uint8_t> bytes = ReadFile(kResources + "/y5ex.dat");
        y5::UnscrambleWaveData(bytes.data(), bytes.size());
        std::vector<int16_t> samples(bytes.size() / 2);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<int16_t>(y5::LoadWord(&bytes[2 * i]));
        return samples;
    }();
    return wave;
}

const y5::SampleTableSet& Tables() {
    return y5::ProductionSampleTables();
}

// Takes exactly n bytes, trailing spaces and zero bytes included, so comparisons of the result
// check a name's padding as well.
std::string Text(const void* p, size_t n) {
    return std::string(static_cast<const char*>(p), n);
}

// A sample as the records give it.
struct SampleRef {
    uint32_t start, loopStart, end;
    bool loop;
};

// Checks that a sample lies inside the wave data, with start < loop start < end when looped,
// and that the 8 samples after its end repeat the loop start (looped) or are silent.
void ExpectValidSample(const SampleRef& s, const std::string& what) {
    // The ASSERTs leave only this helper, not the calling test, which goes on to the next sample.
    // They come before the reads they guard: the range and padding room must hold before the wave
    // is indexed.
    const std::vector<int16_t>& wave = Wave();
    ASSERT_LT(s.start, s.end) << what;
    // Widened before the addition, so that an end near the top of 32 bits cannot wrap round to a
    // small number and pass.
    ASSERT_LE(static_cast<size_t>(s.end) + y5::kSamplePadding, wave.size()) << what << ": no room for the padding";
    if (!s.loop) {
        for (uint32_t k = 0; k < y5::kSamplePadding; ++k)
            EXPECT_EQ(wave[s.end + k], 0) << what << ": padding after a one-shot";
        return;
    }
    ASSERT_LT(s.start, s.loopStart) << what;
    ASSERT_LT(s.loopStart, s.end) << what;
    // The modulo covers loops shorter than the padding: a loop of 3 samples must be continued as
    // offsets 0, 1, 2, 0, 1, 2, 0, 1.
    const uint32_t loop = s.end - s.loopStart;
    for (uint32_t k = 0; k < y5::kSamplePadding; ++k)
        EXPECT_EQ(wave[s.end + k], wave[s.loopStart + k % loop]) << what << ": padding after a loop";
}

SampleRef ZoneSample(const uint8_t* z) {
    return {y5::Zone::Start(z), y5::Zone::LoopStart(z), y5::Zone::End(z), y5::Zone::LoopOn(z)};
}

// The table entries a bank's library items show, in order (the bank's range of its table).
struct BankItems {
    // Both ends are inclusive, so first 100 and last 189 count 90 items. A negative table means
    // the bank has none.
    int table = -1, first = 0, last = -1;
    int Count() const { return table < 0 ? 0 : last - first + 1; }
};
// A range without a table becomes the default value, whose Count is 0, whatever its first and last
// fields hold.
BankItems Items(const y5::BankTableRange& r) {
    return r.table < 0 ? BankItems{} : BankItems{r.table, r.first, r.last};
}

// Does no range check; callers pass an entry below the table's record count, and a table that
// exists.
const uint8_t* MultisoundAt(int table, int entry) {
    return Tables().banks[table].multisounds + static_cast<size_t>(entry) * y5::Multisound::kSize;
}
const uint8_t* DrumSoundAt(int table, int entry) {
    return Tables().banks[table].drumSounds + static_cast<size_t>(entry) * y5::DrumSound::kSize;
}

TEST(SoundSet, EveryRecordPointsInsideTheWaveDataWithItsPadding) {
    // The record checks below measure against the decoded file, so the count compiled into the
    // tables has to agree with it first.
    ASSERT_EQ(Tables().waveSampleCount, Wave().size());
    for (int t = 0; t < y5::kBankCount; ++t) {
        const y5::SampleBankTables& bank = Tables().banks[t];
        for (int m = 0; m < bank.multisoundCount; ++m) {
            const uint8_t* ms = MultisoundAt(t, m);
            const std::string what = "table " + std::to_string(t) + " multisound " + Text(y5::Multisound::Name(ms), 12);
            // FirstZone counts within the same bank's zone table, so first + count may equal the
            // table's zone count but not pass it.
            const int count = y5::Multisound::ZoneCount(ms), first = y5::Multisound::FirstZone(ms);
            ASSERT_GE(count, 1) << what;
            ASSERT_GE(first, 0) << what;
            ASSERT_LE(first + count, bank.zoneCount) << what;
            // Starting at -1 lets the first zone end at key 0. After that each top key must be
            // strictly higher, so no zone is left without keys of its own.
            int previousTop = -1;
            for (int z = 0; z < count; ++z) {
                const uint8_t* zone = bank.zones + static_cast<size_t>(first + z) * y5::Zone::kSize;
                EXPECT_GT(y5::Zone::TopKey(zone), previousTop) << what << ": zones in ascending order";
                previousTop = y5::Zone::TopKey(zone);
                ExpectValidSample(ZoneSample(zone), what + " zone " + std::to_string(z));
            }
            // Together with the ascending order this leaves no key from 0 to 127 without a zone.
            EXPECT_EQ(previousTop, 127) << what << ": the zones reach key 127";
        }
        for (int d = 0; d < bank.drumSoundCount; ++d) {
            const uint8_t* r = DrumSoundAt(t, d);
            ExpectValidSample(
                {y5::DrumSound::Start(r), y5::DrumSound::LoopStart(r), y5::DrumSound::End(r), y5::DrumSound::LoopOn(r)},
                "table " + std::to_string(t) + " drum sound " + Text(y5::DrumSound::Name(r), 12));
        }
    }
}

TEST(SoundSet, TablesHoldExactlyTheEntriesTheirBanksAddress) {
    int multisounds = 0, drumSounds = 0;
    for (int bank = 0; bank < y5::kBankCount; ++bank) {
        const BankItems ms = Items(y5::kMultisoundBankRanges[bank]);
        const BankItems ds = Items(y5::kDrumSoundBankRanges[bank]);
        // The sums run over banks, not tables, because the library lists a sound once for each
        // bank that shows it.
        multisounds += ms.Count();
        drumSounds += ds.table < 0 ? 0 : ds.Count() + 1; // the library adds "No Assign" to each
        // Table 0 is left out here because banks 0 and 1 take separate ranges of it; its full size
        // is checked after the loop.
        if (ms.table > 0) {                              // card tables are exactly their bank's range
            EXPECT_EQ(Tables().banks[ms.table].multisoundCount, ms.Count()) << "bank " << bank;
        }
        if (ds.table > 0) {
            EXPECT_EQ(Tables().banks[ds.table].drumSoundCount, ds.Count()) << "bank " << bank;
        }
    }
    // The internal table is the sum of two banks: 100 + 90 multisounds, and below it 44 + 41 drum
    // sounds.
    EXPECT_EQ(Tables().banks[0].multisoundCount, 190);
    EXPECT_EQ(Tables().banks[0].drumSoundCount, 85);
    EXPECT_EQ(multisounds, 527);
    EXPECT_EQ(drumSounds, 1147);
    EXPECT_EQ(kMultisoundNameCount, 527u);
    EXPECT_EQ(kDrumSoundNameCount, 1147u);
}

TEST(SoundSet, NameRecordsLineUpWithTheSampleTables) {
    // Running indexes into the flat name tables. They advance over the banks in order and are not
    // reset, so one missing or extra record shifts every later comparison.
    size_t ms = 0, ds = 0;
    for (int bank = 0; bank < y5::kBankCount; ++bank) {
        const BankItems m = Items(y5::kMultisoundBankRanges[bank]);
        // The table test in the condition skips a bank without a table, so ms does not move for
        // it.
        for (int e = m.first; m.table >= 0 && e <= m.last; ++e, ++ms) {
            const uint8_t* record = kMultisoundNameRecords[ms];
            const std::string tableName = Text(y5::Multisound::Name(MultisoundAt(m.table, e)), 12);
            // The library record holds 10 characters and the sample record 12, so the shared part
            // is compared here and the last two must be blanks.
            EXPECT_EQ(Text(record, 10), tableName.substr(0, 10)) << "bank " << bank << " item " << e - m.first;
            EXPECT_EQ(tableName.substr(10), "  ") << tableName << ": longer than a library name";
            EXPECT_EQ(Text(record + 10, 3), std::string(3, '\0'));
            // The mask keeps the low 16 bits as a plain bit pattern, whatever the sign of the
            // loaded value.
            const uint16_t mask = y5::LoadS16LE(record + kSoundNameOffsetCategory) & 0xFFFF;
            EXPECT_NE(mask, 0) << tableName;
            EXPECT_EQ(mask & 0xF000, 0) << tableName << ": only bits 0..11 are categories";
            EXPECT_EQ(Text(record + 15, 10), std::string(10, '\0'));
        }
        const BankItems d = Items(y5::kDrumSoundBankRanges[bank]);
        if (d.table < 0)
            continue;
        // Each bank with drum sounds opens with this entry, which has no sample record and no
        // category. It has to be stepped over before the names line up with the table's entries.
        EXPECT_EQ(Text(kDrumSoundNameRecords[ds], 13), std::string("No Assign   ") + '\0') << "bank " << bank;
        EXPECT_EQ(y5::LoadS16LE(kDrumSoundNameRecords[ds] + kSoundNameOffsetCategory), 0);
        ++ds;
        for (int e = d.first; e <= d.last; ++e, ++ds) {
            const uint8_t* record = kDrumSoundNameRecords[ds];
            EXPECT_EQ(Text(record, 12), Text(y5::DrumSound::Name(DrumSoundAt(d.table, e)), 12)) << "bank " << bank;
            EXPECT_EQ(record[12], 0);
            const uint16_t mask = y5::LoadS16LE(record + kSoundNameOffsetCategory) & 0xFFFF;
            EXPECT_NE(mask, 0) << Text(record, 12);
            EXPECT_EQ(mask & 0xF000, 0);
        }
    }
    // Ending exactly on the counts proves that no name record is left over after the last bank.
    EXPECT_EQ(ms, kMultisoundNameCount);
    EXPECT_EQ(ds, kDrumSoundNameCount);
}

TEST(SoundSet, NamesAreUniquePlainTextWithMatchingCategories) {
    const char* const firstMultisounds[] = {"Piano     ", "E.Piano 1 ", "E.Piano 2 ", "Clav      ", "Harpsicord"};
    for (size_t i = 0; i < std::size(firstMultisounds); ++i)
        EXPECT_EQ(Text(kMultisoundNameRecords[i], 10), firstMultisounds[i]);
    const char* const firstDrums[] = {"No Assign   ", "Kick 1      ", "Kick 2      ", "Kick 3      ", "Snare 1     "};
    for (size_t i = 0; i < std::size(firstDrums); ++i)
        EXPECT_EQ(Text(kDrumSoundNameRecords[i], 12), firstDrums[i]);

    // Trailing blanks are cut off before comparing, so "Organ 1" matches only that full name and
    // not one that merely begins with it. A name that is not found reports a failure and returns
    // 0, which fails the caller's bit test too.
    auto maskOf = [](const uint8_t(*records)[kSoundNameRecordSize], size_t count, size_t width, const char* name) {
        for (size_t i = 0; i < count; ++i) {
            std::string n = Text(records[i], width);
            n.erase(n.find_last_not_of(' ') + 1);
            if (n == name)
                return static_cast<uint16_t>(y5::LoadS16LE(records[i] + kSoundNameOffsetCategory));
        }
        ADD_FAILURE() << "no sound named " << name;
        return uint16_t{0};
    };
    const struct {
        const char* name;
        uint16_t bit;
    } multisoundCases[] = {
        {"Piano", kMultisoundPiano},       {"Organ 1", kMultisoundOrgan},   {"Guitar 1", kMultisoundGuitarPlucked},
        {"Strings 1", kMultisoundStrings}, {"Choir Aah", kMultisoundVoice}, {"Noise", kMultisoundEffect}};
    // Only the one bit is tested, so a sound may belong to further categories.
    for (const auto& c : multisoundCases)
        EXPECT_TRUE(maskOf(kMultisoundNameRecords, kMultisoundNameCount, 10, c.name) & c.bit) << c.name;
    const struct {
        const char* name;
        uint16_t bit;
    } drumCases[] = {
        {"Kick 1", kDrumSoundKick},           {"Snare 1", kDrumSoundSnare},        {"Tom 1", kDrumSoundTom},
        {"HH Closed 1", kDrumSoundClosedHat}, {"SideStick 1", kDrumSoundRimStick}, {"Crash 1", kDrumSoundCymbal}};
    for (const auto& c : drumCases)
        EXPECT_TRUE(maskOf(kDrumSoundNameRecords, kDrumSoundNameCount, 12, c.name) & c.bit) << c.name;

    // The name width differs between the tables: reading 12 characters of a multisound record
    // would take in the zero bytes after its 10-character name.
    for (auto [records, count, width] : {std::tuple{kMultisoundNameRecords, kMultisoundNameCount, size_t{10}},
                                         std::tuple{kDrumSoundNameRecords, kDrumSoundNameCount, size_t{12}}}) {
        std::set<std::string> seen;
        for (size_t i = 0; i < count; ++i) {
            const std::string name = Text(records[i], width);
            for (char c : name)
                EXPECT_TRUE(c >= 32 && c < 127) << name;
            EXPECT_NE(name[0], ' ') << "blank name at " << i;
            // This entry is repeated once per bank with drum sounds, so it is exempt from the
            // uniqueness check; the other names must be new to the set.
            if (name != "No Assign   ") {
                EXPECT_TRUE(seen.insert(name).second) << "two sounds named " << name;
            }
        }
    }
}

// The DFT of one loop at whole bins k (k cycles per loop): the loop repeats, so there is no
// leakage and each component shows at its own bin.
std::complex<double> LoopBin(const int16_t* loop, uint32_t length, int k) {
    // Instead of calling sine and cosine for each sample, w is turned by a fixed step, starting at
    // angle 0.
    std::complex<double> sum = 0, w = 1;
    const std::complex<double> step = std::polar(1.0, -2.0 * M_PI * k / length);
    for (uint32_t n = 0; n < length; ++n) {
        sum += static_cast<double>(loop[n]) * w;
        w *= step;
        // Rounding in the repeated products slowly changes the length of w, so every 1024 samples
        // it is scaled back to 1. Its angle is left as it is.
        if ((n & 1023) == 1023)
            w /= std::abs(w);
    }
    return sum;
}

// The frequency of the fundamental of a loop near `expectedHz`: the power-weighted centre of the
// bins within 60 cents of it (detuned ensemble members and unison strings average out).
double EstimateLoopPitch(const int16_t* loop, uint32_t length, double expectedHz) {
    // Bins are kRate / length apart. A loop of 3125 samples has bins every 10 Hz; for 440 Hz the
    // 60 cent limits are about 425.0 and 455.5 Hz, so bins 43 to 45 are summed.
    const double binHz = kRate / length;
    // Rounding up here and down for the upper limit keeps both within the 60 cents. Bin 0, the
    // constant offset, is never taken in.
    const int low = std::max(1, static_cast<int>(std::ceil(expectedHz * std::pow(2.0, -60.0 / 1200) / binHz)));
    const int high = static_cast<int>(std::floor(expectedHz * std::pow(2.0, 60.0 / 1200) / binHz));
    double power = 0, moment = 0;
    for (int k = low; k <= high; ++k) {
        const double p = std::norm(LoopBin(loop, length, k));
        power += p;
        // Weighting each bin's frequency by its power gives the centre: equal power at 440 and 450
        // Hz yields 445 Hz.
        moment += p * k * binHz;
    }
    // Zero stands for no fundamental, either because no bin falls within the limits or because
    // those bins hold nothing. The caller must test for it before taking a logarithm.
    return power > 0 ? moment / power : 0.0;
}

TEST(SoundSet, PitchedZonesSoundAtTheirSampleKeyWithinThreeCents) {
    const std::vector<int16_t>& wave = Wave();
    // The key is sample start, pitch offset and sample key: a sample reused with another offset or
    // key is still measured, since its tuning then differs.
    std::set<std::tuple<uint32_t, int, int>> checked; // zones shared by several multisounds, once
    int multisounds = 0;
    for (int bank = 0; bank < y5::kBankCount; ++bank) {
        const BankItems items = Items(y5::kMultisoundBankRanges[bank]);
        for (int e = items.first; items.table >= 0 && e <= items.last; ++e) {
            // Counted before the effects are skipped, because the name records include them;
            // moving the increment below the skip would pair later sounds with the wrong category.
            const size_t flat = static_cast<size_t>(multisounds++);
            const uint16_t mask = y5::LoadS16LE(kMultisoundNameRecords[flat] + kSoundNameOffsetCategory);
            if (mask & kMultisoundEffect) // noises, effects and hits have no steady pitch
                continue;
            const uint8_t* ms = MultisoundAt(items.table, e);
            const std::string name = Text(y5::Multisound::Name(ms), 12);
            const y5::SampleBankTables& t = Tables().banks[items.table];
            for (int z = 0; z < y5::Multisound::ZoneCount(ms); ++z) {
                const uint8_t* zone =
                    t.zones + static_cast<size_t>(y5::Multisound::FirstZone(ms) + z) * y5::Zone::kSize;
                ASSERT_FALSE(y5::Zone::FixedPitch(zone)) << name;
                ASSERT_TRUE(y5::Zone::LoopOn(zone)) << name << ": a pitched zone sustains in a loop";
                ASSERT_EQ(y5::Zone::FineTune(zone), 0) << name << ": zones are tuned by the pitch offset alone";
                if (!checked.insert({y5::Zone::Start(zone), y5::Zone::PitchOffset(zone), y5::Zone::SampleKey(zone)})
                         .second)
                    continue;
                // The zone plays its sample at 2^(-offset / 1536) of its own rate at the sample key.
                const double noteHz = 440.0 * std::pow(2.0, (y5::Zone::SampleKey(zone) - 69) / 12.0);
                // An offset of 1536 is one octave and 128 a semitone. For sample key 69 and offset
                // 128 the stored sample should be at about 466.2 Hz, which the zone then plays
                // down to 440 Hz.
                const double sampleHz = noteHz * std::pow(2.0, y5::Zone::PitchOffset(zone) / 1536.0);
                const uint32_t loopStart = y5::Zone::LoopStart(zone);
                // Only the loop is passed, not the attack before it, because whole bins are free
                // of leakage only for a stretch that repeats.
                const double estimate = EstimateLoopPitch(&wave[loopStart], y5::Zone::End(zone) - loopStart, sampleHz);
                ASSERT_GT(estimate, 0) << name << " zone " << z << ": no fundamental";
                // Takes the offset out again, so the figure is compared with the note itself. At
                // 440 Hz the 3 cents allowed are about 0.76 Hz.
                const double sounding = estimate * std::pow(2.0, -y5::Zone::PitchOffset(zone) / 1536.0);
                EXPECT_NEAR(1200.0 * std::log2(sounding / noteHz), 0.0, 3.0)
                    << name << " zone " << z << " (sample key " << y5::Zone::SampleKey(zone) << ")";
            }
        }
    }
    // Guards against a test that passes by measuring little, for instance if the categories caused
    // most sounds to be skipped.
    EXPECT_GT(checked.size(), 500u) << "most zones are pitched";
}

TEST(SoundSet, LoopsRunIntoTheirStartWithoutAStep) {
    const std::vector<int16_t>& wave = Wave();
    std::vector<SampleRef> loops;
    for (int t = 0; t < y5::kBankCount; ++t) {
        const y5::SampleBankTables& bank = Tables().banks[t];
        // Goes through the zone tables directly rather than through the multisounds, so a zone
        // shared by several of them is tested once. Drum sounds are not part of this check.
        for (int z = 0; z < bank.zoneCount; ++z)
            if (y5::Zone::LoopOn(bank.zones + static_cast<size_t>(z) * y5::Zone::kSize))
                loops.push_back(ZoneSample(bank.zones + static_cast<size_t>(z) * y5::Zone::kSize));
    }
    ASSERT_FALSE(loops.empty());
    for (const SampleRef& s : loops) {
        // The sample after the loop end is the loop start. Continuing the loop end's slope must
        // land about as near it as any sample of the loop lands near its own neighbours.
        const auto at = [&](uint32_t i) { return static_cast<double>(wave[i]); };
        // The largest second difference inside the loop: how far a sample lies from the line
        // through its neighbours. It stops at the last sample before the end, so the seam itself
        // does not raise the limit.
        double largestCurve = 0;
        for (uint32_t n = s.loopStart + 1; n + 1 < s.end; ++n)
            largestCurve = std::max(largestCurve, std::fabs(at(n + 1) - 2 * at(n) + at(n - 1)));
        // If the loop ends in 100, 110, the line continues to 120; a loop start of 118 gives a
        // seam of 2.
        const double seam = std::fabs(at(s.loopStart) - (2 * at(s.end - 1) - at(s.end - 2)));
        // The limit follows the sound, so a bright loop may bend more than a dull one. The added
        // 16 keeps a nearly straight or silent loop from failing over small rounding steps: a
        // largest curve of 20 allows 46.
        EXPECT_LE(seam, 1.5 * largestCurve + 16) << "loop at " << s.loopStart << ".." << s.end;
    }
}

TEST(SoundSet, NoSampleClipsAndInitSoundIsALoopedPiano) {
    const std::vector<int16_t>& wave = Wave();
    int peak = 0;
    for (int16_t v : wave)
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    // One decibel below full scale is 32767 * 10^(-1/20), or about 29204.
    EXPECT_LE(peak, 29204) << "peaks stay at or below -1 dBFS";
    // The lower bound, half of full scale, makes sure that the peak limit is not met merely by
    // very quiet or empty data.
    EXPECT_GT(peak, 16384);
    // Each sample takes two bytes, so the limit is 24 million samples.
    EXPECT_LE(wave.size() * 2, 48u * 1000 * 1000) << "the wave data fits in 48 MB";

    const uint8_t* zones = nullptr;
    int32_t zoneCount = 0;
    const uint8_t* piano = y5::FindMultisound(Tables(), 0, 0, &zones, &zoneCount);
    ASSERT_NE(piano, nullptr);
    EXPECT_EQ(Text(y5::Multisound::Name(piano), 12), "Piano       ");
    EXPECT_TRUE(y5::LoadS16LE(kMultisoundNameRecords[0] + kSoundNameOffsetCategory) & kMultisoundPiano);
    // Every key is tried, since the piano must find a looped zone wherever it is played.
    for (int key = 0; key < 128; ++key) {
        const uint8_t* zone = y5::FindZone(piano, zones, zoneCount, key);
        ASSERT_NE(zone, nullptr) << key;
        EXPECT_TRUE(y5::Zone::LoopOn(zone)) << key;
    }
}

TEST(SoundSet, ScramblingRoundTripsTheStoredFile) {
    const std::vector<uint8_t> stored = ReadFile(kResources + "/y5ex.dat");
    // Has to hold before the loop below, which writes two bytes per decoded sample into a buffer
    // sized from the stored file.
    ASSERT_EQ(stored.size(), Wave().size() * 2);
    std::vector<uint8_t> bytes(stored.size());
    for (size_t i = 0; i < Wave().size(); ++i)
        y5::StoreWord(&bytes[2 * i], static_cast<uint16_t>(Wave()[i]));
    // Wave() was made by unscrambling the same file, so scrambling its samples again must give
    // back every stored byte.
    y5::ScrambleWaveData(bytes.data(), bytes.size());
    EXPECT_TRUE(bytes == stored);
}

TEST(SoundSet, TwoRunsOfTheGeneratorWriteTheSameBytes) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("y5soundset_test_" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, so that no old output can be
    // compared in place of a new one.
    fs::remove_all(dir);
    // Both subfolders are made before the run, as the generated sources are expected in engine and
    // data under the folder given as the source.
    fs::create_directories(dir / "engine");
    fs::create_directories(dir / "data");
    // One thread here, several in the build: the output must not depend on the thread count.
    const std::string command = std::string("\"") + Y5_SOUNDSET_TOOL + "\" --threads 1 --resources \"" + dir.string() +
                                "\" --source \"" + dir.string() + "\" > /dev/null";
    // A failed run ends the test here, before the comparison reads its outputs.
    ASSERT_EQ(std::system(command.c_str()), 0);
    const fs::path generated = fs::path(Y5_GENERATED_DIR);
    const std::pair<fs::path, fs::path> outputs[] = {
        {dir / "y5ex.dat", fs::path(kResources) / "y5ex.dat"},
        {dir / "engine/SampleTableData.cpp", generated / "engine/SampleTableData.cpp"},
        {dir / "data/SoundNameTables.h", generated / "data/SoundNameTables.h"},
        {dir / "data/SoundNameTables.cpp", generated / "data/SoundNameTables.cpp"},
    };
    // Compares whole files byte for byte and goes on after a difference, so one run names each
    // output that changed.
    for (const auto& [fresh, built] : outputs)
        EXPECT_TRUE(ReadFile(fresh.string()) == ReadFile(built.string())) << fresh;
    fs::remove_all(dir);
}

} // namespace
