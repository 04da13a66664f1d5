// Drums and percussion, synthesised one-shots.
#include <algorithm>
#include <complex>

#include "tools/soundset/Families.h"

namespace soundset {

namespace {

// One decaying sine of a struck body. A row may stop after the decay: drop is then zero and the
// pitch stays put. A negative drop starts below hz and rises to it.
struct Mode {
    double hz;
    double level;
    double decay;    // seconds
    double drop = 0; // the frequency starts (1 + drop) times higher
    double dropTime = 0.05;
    double attack = 0.0005;
};

// Modes whose pitch falls from (1 + drop) * hz towards hz.
void AddModes(std::vector<float>& x, const std::vector<Mode>& modes, Rng& rng) {
    for (const Mode& m : modes) {
        // One random number is drawn for a mode, so adding or removing a mode changes all the
        // noise and phases drawn later in the same voice.
        double phase = rng.Range(0, 0.3);
        for (size_t n = 0; n < x.size(); ++n) {
            const double t = n / kRate;
            const double env = Smooth(t, 0, m.attack) * std::exp(-t / m.decay);
            // The envelope is also tiny while it rises, so the early exit has to wait until the
            // attack is over.
            if (env < 1e-5 && t > m.attack)
                break;
            // The phase is summed sample by sample because the pitch moves. It also advances while
            // the mode is above the ceiling and silent, so a falling mode enters at the phase it
            // would have had.
            const double hz = m.hz * (1 + m.drop * std::exp(-t / m.dropTime));
            if (hz < kBandCeilingHz)
                x[n] += static_cast<float>(m.level * env * std::sin(phase));
            phase += kTwoPi * hz / kRate;
        }
    }
}

// Steady sinusoids with exponential decays, by phasor rotation.
void AddPartial(std::vector<float>& x, double hz, double level, double decay, double phase, double attack = 0.0003) {
    // A partial at or above the ceiling is left out whole, which lets callers pass high ratios and
    // tunings without checking them. Levels must be positive: the loop below compares the envelope
    // with a fraction of the level.
    if (hz >= kBandCeilingHz || level == 0)
        return;
    std::complex<double> z(std::cos(phase), std::sin(phase));
    // Multiplying by w turns the phasor by one sample's angle, so the loop needs no sine call. The
    // method suits a fixed pitch only; AddModes handles the moving ones.
    const std::complex<double> w(std::cos(kTwoPi * hz / kRate), std::sin(kTwoPi * hz / kRate));
    // The factor per sample that brings the envelope to 1/e after `decay` seconds. The loop ends
    // 120 dB below the starting level, which is about 13.8 decays.
    const double fall = std::exp(-1.0 / (decay * kRate));
    double env = level;
    // At least one sample, since the ramp divides by it. The rise is a straight line that starts
    // from zero.
    const int64_t rise = std::max<int64_t>(1, Samples(attack));
    for (size_t n = 0; n < x.size() && env > 1e-6 * level; ++n) {
        const double a = static_cast<int64_t>(n) < rise ? static_cast<double>(n) / rise : 1.0;
        x[n] += static_cast<float>(env * a * z.imag());
        z *= w;
        env *= fall;
        // Rounding makes the phasor's length drift over many multiplications, so it is set back to
        // 1 once in 1024 samples.
        if ((n & 1023) == 0)
            z /= std::abs(z);
    }
}

// Noise through a filter chain under an envelope.
void AddNoise(std::vector<float>& x, Rng& rng, std::vector<Biquad> chain, double level,
              const std::function<double(double)>& env) {
    // The chain is this call's own copy, so its filters do not carry state over to another layer.
    // One random number is drawn per sample of the buffer even when the level is zero, so the
    // buffer length decides what later draws return.
    for (size_t n = 0; n < x.size(); ++n) {
        double v = rng.Symmetric();
        for (Biquad& b : chain)
            v = b.Process(v);
        x[n] += static_cast<float>(level * v * env(n / kRate));
    }
}

// Captures by value, because the returned envelope outlives this call's arguments.
std::function<double(double)> Decay(double attack, double decay) {
    return [=](double t) { return Smooth(t, 0, attack) * std::exp(-t / decay); };
}

// Six band-limited square oscillators at metallic ratios (the hi-hat and cowbell metal).
void AddMetal(std::vector<float>& x, const std::vector<double>& freqs, double level, double decay, Rng& rng) {
    // Odd harmonics at 1/h are the series of a square wave. The decay factor 1 - 0.02 * h is
    // positive only below h = 50, so the frequencies must stay above a fiftieth of the ceiling. At
    // tune 1 the lowest hat oscillator is about 298 Hz, whose 49th harmonic is near 14.6 kHz.
    for (double f : freqs)
        for (int h = 1; h * f < kBandCeilingHz; h += 2)
            AddPartial(x, f * h, level / h, decay * (1.0 - 0.02 * h), rng.Range(0, kTwoPi));
}

// A dense inharmonic plate: partials spread over [lo, hi] Hz, decays shorter in the top.
void AddPlate(std::vector<float>& x, Rng& rng, int count, double lo, double hi, double decay, double tilt) {
    for (int i = 0; i < count; ++i) {
        // A uniform u spreads the partials evenly per octave rather than per hertz: from 500 to
        // 15000 Hz, u = 0.5 gives about 2739 Hz. The same u shortens the decay, from a factor of
        // 1.2 at the bottom to 0.7 at the top.
        const double u = rng.Uniform();
        const double hz = lo * std::pow(hi / lo, u);
        // A tilt of 0.5 lowers the level by about 3 dB per octave, and a tilt of 0 leaves the top
        // as strong as the bottom.
        const double level = std::pow(hz / lo, -tilt) * rng.Range(0.4, 1.0);
        AddPartial(x, hz, level, decay * rng.Range(0.5, 1.1) * (1.2 - 0.5 * u), rng.Range(0, kTwoPi));
    }
}

// Cymbals are played at or near their own pitch: their content may reach the top third-octave
// band, just under the 15,625 Hz Nyquist limit.
constexpr double kCymbalCeilingHz = 15000.0;

// Chooses the ceiling for the final band limit in Render. The reversed cymbal is not listed
// because it applies its own limit and returns before that step.
bool IsCymbal(DrumKind kind) {
    return kind == DrumKind::Crash || kind == DrumKind::Splash || kind == DrumKind::China || kind == DrumKind::Ride ||
           kind == DrumKind::RideBell;
}

// Cuts the tail once it has fallen `db` below the peak and fades the cut.
void Trim(std::vector<float>& x, double db) {
    double peak = 0;
    for (float v : x)
        peak = std::max(peak, static_cast<double>(std::fabs(v)));
    // With 30 dB the floor is about 0.032 of the peak. In a silent buffer the floor is zero and no
    // sample exceeds it, so `last` stays at 0.
    const double floor = peak * std::pow(10.0, -db / 20);
    size_t last = 0;
    for (size_t n = 0; n < x.size(); ++n)
        if (std::fabs(x[n]) > floor)
            last = n;
    // Keeps 5 ms after the last sample above the floor, but no more than the buffer holds.
    const size_t keep = std::min(x.size(), last + static_cast<size_t>(Samples(0.005)) + 1);
    // A sound still ringing at the end of its buffer dies away over its last third instead of
    // being cut.
    const bool ringing = last + x.size() / 10 >= x.size();
    // Even a silent or very short sound keeps 64 samples; resize pads with zeros if needed.
    x.resize(std::max<size_t>(keep, 64));
    const int64_t fade = ringing ? static_cast<int64_t>(x.size()) / 3 : Samples(0.008);
    // The fade may not be longer than the sound, which matters for the 64-sample minimum.
    FadeOutEnd(x, static_cast<int>(std::min<int64_t>(fade, static_cast<int64_t>(x.size()))));
}

// Zeroed, because the layers are added on top of one another.
std::vector<float> Buffer(double seconds) {
    return std::vector<float>(Samples(seconds), 0.0f);
}

// The row of a kind in a table of the kinds that share a renderer.
template <class Row, size_t N> const Row& RowOf(const Row (&rows)[N], DrumKind kind) {
    // The kind must have a row: the search result is dereferenced without a test for the table's
    // end. A new case that shares a renderer therefore needs its row too.
    return *std::find_if(rows, rows + N, [kind](const Row& r) { return r.kind == kind; });
}

// Hi-hats: six metallic square oscillators (Hz before tuning) over high-passed noise.
constexpr double kHatMetalHz[] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
struct HatRow {
    DrumKind kind;
    double decay; // seconds, scaled by the voice's decay
    bool open;    // rings on: the buffer follows the decay
    // Levels of the square oscillators and of the noise, before the shared high-pass.
    double metal, noise;
    bool pedal; // adds the thump of the closing pedal
};
constexpr HatRow kHats[] = {
    {DrumKind::ClosedHat, 0.045, false, 0.15, 0.6, false}, {DrumKind::PedalHat, 0.07, false, 0.15, 0.6, true},
    {DrumKind::OpenHat, 0.25, true, 0.15, 0.6, false},     {DrumKind::ElecHat, 0.045, false, 0.25, 0.9, false},
    {DrumKind::ElecOpenHat, 0.25, true, 0.25, 0.9, false},
};

// Shakers: band-passed noise with a rise and a fall (seconds; the fall scaled by the decay).
struct ShakerRow {
    DrumKind kind;
    double centreHz, rise, decay;
};
constexpr ShakerRow kShakers[] = {
    {DrumKind::Shaker, 6200, 0.02, 0.05},
    {DrumKind::Cabasa, 7000, 0.004, 0.035},
    {DrumKind::Maracas, 5200, 0.004, 0.035},
};

// Hand drums struck in the middle: three membrane modes whose pitch falls (on the udu rises) by
// `drop`, over low-passed noise. The djembe's pitch follows the tone: slaps sit higher.
struct HandDrumRow {
    DrumKind kind;
    // The pitch is hz + hzPerTone * tone. The djembe runs from 75 Hz at tone 0 to 335 Hz at tone
    // 1; the others have zero here and ignore the tone.
    double hz, hzPerTone, drop;
    double seconds, decay; // buffer and fundamental decay, scaled by the voice's decay
    double lowPassHz;
};
constexpr HandDrumRow kHandDrums[] = {
    {DrumKind::Taiko, 62, 0, 0.15, 0.8, 0.3, 900},
    {DrumKind::Udu, 140, 0, -0.3, 0.5, 0.18, 2500},
    {DrumKind::FrameDrum, 115, 0, 0.15, 0.5, 0.18, 2500},
    {DrumKind::Djembe, 75, 260, 0.15, 0.5, 0.18, 2500},
};

// Builds the voice from layers added into one buffer, then cleans up the sum. A single generator
// supplies the random numbers in program order, so a seed repeats its sound only while the order
// and number of draws stay the same.
std::vector<float> Render(const DrumVoice& v) {
    Rng rng(v.seed);
    // These two draws come before the switch, so they give the same variation for a seed whatever
    // the kind. Decays and most buffer lengths scale with d, which keeps their proportions when a
    // voice is made longer.
    const double tune = v.tune * (1 + 0.03 * rng.Symmetric());
    const double d = 0.8 * v.decay * (1 + 0.08 * rng.Symmetric());
    // The formulas below rely on 0 to 1, for example the brush's rise time, which shrinks as the
    // tone goes up.
    const double tone = std::clamp(v.tone, 0.0, 1.0);
    std::vector<float> x;
    switch (v.kind) {
    case DrumKind::Kick:
    case DrumKind::ElecKick: {
        const bool elec = v.kind == DrumKind::ElecKick;
        // A played kick has died away within a third of a second; a drum machine's booms on.
        x = Buffer((elec ? 0.5 : 0.35) * d);
        // At tune 1 and tone 0 the played kick starts at 54 * 2.5 = 135 Hz and settles to 54 Hz;
        // at tone 1 it starts at 297 Hz.
        const double f = (elec ? 47 : 54) * tune;
        AddModes(x, {{f, 1.0, (elec ? 0.25 : 0.09) * d, 1.5 + 3.0 * tone, elec ? 0.045 : 0.03}}, rng);
        if (!elec)
            AddModes(x, {{f * 1.62, 0.25, 0.07 * d, 1.0, 0.02}, {f * 2.7, 0.1, 0.04 * d, 0.5, 0.02}}, rng);
        AddNoise(x, rng, {Biquad::HighPass(1200 + 2500 * tone, 0.7)}, 0.15 + 0.35 * tone, Decay(0.0003, 0.004));
        AddNoise(x, rng, {Biquad::LowPass(300, 0.8)}, elec ? 0.0 : 0.6, Decay(0.001, 0.02));
        // Applied to the sum of the layers, so loud moments are squeezed together. Dividing by
        // tanh(1.6) maps 1 to 1, while quiet samples gain about 1.74 times.
        for (float& s : x) // a little drive for punch
            s = static_cast<float>(std::tanh(1.6 * s) / std::tanh(1.6));
        break;
    }
    case DrumKind::Snare:
    case DrumKind::RimShot:
    case DrumKind::ElecSnare: {
        const bool elec = v.kind == DrumKind::ElecSnare;
        // The wires rattle for about a quarter of a second.
        x = Buffer(0.3 * d);
        const double f = (elec ? 190 : 180) * tune;
        AddModes(x,
                 {{f, 0.9, 0.06 * d, 0.25, 0.02},
                  {f * 1.59, 0.45, 0.04 * d, 0.2, 0.02},
                  {f * 2.14, 0.25, 0.03 * d, 0.1, 0.02}},
                 rng);
        AddNoise(x, rng, {Biquad::BandPass(4200 + 2500 * tone, 0.55), Biquad::HighPass(1300, 0.7)}, 2.6 + 1.2 * tone,
                 Decay(0.0008, (elec ? 0.065 : 0.05) * d));
        // The rim's decays are fixed and do not follow d, so a longer voice lengthens the drum
        // under it but not the crack.
        if (v.kind == DrumKind::RimShot)
            AddModes(x, {{920 * tune, 0.8, 0.03, 0, 0.01}, {1650 * tune, 0.5, 0.02, 0, 0.01}}, rng);
        break;
    }
    case DrumKind::Brush:
        x = Buffer(0.5 * d);
        AddModes(x, {{190 * tune, 0.25, 0.07 * d, 0.1, 0.02}}, rng);
        // The rise takes 12 ms at tone 1 and 32 ms at tone 0, so a darker brush also starts more
        // softly.
        AddNoise(x, rng, {Biquad::BandPass(3500 + 2000 * tone, 0.5)}, 2.5,
                 [=](double t) { return Smooth(t, 0, 0.012 + 0.02 * (1 - tone)) * std::exp(-t / (0.17 * d)); });
        break;
    case DrumKind::SideStick:
    case DrumKind::ElecRim:
        // A fixed length is enough, as the slowest mode decays in 0.04 s whatever the voice's
        // decay.
        x = Buffer(0.15);
        AddModes(
            x,
            {{1450 * tune, 1.0, 0.03, 0, 0.01}, {2350 * tune, 0.6, 0.02, 0, 0.01}, {3900 * tune, 0.3, 0.012, 0, 0.01}},
            rng);
        if (v.kind == DrumKind::SideStick)
            AddModes(x, {{420 * tune, 0.5, 0.04, 0, 0.01}}, rng);
        AddNoise(x, rng, {Biquad::BandPass(3000, 1.0)}, 0.8, Decay(0.0002, 0.005));
        break;
    case DrumKind::Tom:
    case DrumKind::ElecTom: {
        const bool elec = v.kind == DrumKind::ElecTom;
        x = Buffer(0.55 * d);
        const double f = 110 * tune;
        // The electronic tom starts at 1.9 times its pitch, 209 Hz at tune 1, against about 134 Hz
        // for the played one.
        if (elec) {
            AddModes(x, {{f, 1.0, 0.32 * d, 0.9, 0.06}}, rng);
            AddNoise(x, rng, {Biquad::BandPass(2500, 0.8)}, 0.3, Decay(0.0005, 0.02));
        } else {
            // The ratios 1.59, 2.14 and 2.65 are close to the overtones of an ideal circular
            // membrane; the snare and the hand drums use the first two as well. Higher modes are
            // weaker and die sooner.
            AddModes(x,
                     {{f, 1.0, 0.26 * d, 0.22, 0.07},
                      {f * 1.59, 0.35, 0.16 * d, 0.15, 0.05},
                      {f * 2.14, 0.2, 0.1 * d, 0.1, 0.05},
                      {f * 2.65, 0.1, 0.07 * d, 0.1, 0.05}},
                     rng);
            AddNoise(x, rng, {Biquad::BandPass(1800 + 2000 * tone, 0.8)}, 0.5 + 0.5 * tone, Decay(0.0004, 0.008));
        }
        break;
    }
    case DrumKind::ClosedHat:
    case DrumKind::PedalHat:
    case DrumKind::OpenHat:
    case DrumKind::ElecHat:
    case DrumKind::ElecOpenHat: {
        const HatRow& hat = RowOf(kHats, v.kind);
        const double decay = hat.decay * d;
        // An open hat's buffer lasts 2.4 of its decays, where the envelope is only about 21 dB
        // down. That is above Trim's 30 dB floor, so it can count as ringing and get the long
        // fade.
        x = Buffer(hat.open ? 0.6 * d : 0.25);
        std::vector<double> metal(std::begin(kHatMetalHz), std::end(kHatMetalHz));
        // The oscillators are detuned one by one, so their ratios differ a little from seed to
        // seed.
        for (double& f : metal)
            f *= 1.45 * tune * (1 + 0.02 * rng.Symmetric());
        AddMetal(x, metal, hat.metal, decay, rng);
        AddNoise(x, rng, {Biquad::HighPass(7000 - 1500 * tone, 0.7)}, hat.noise, Decay(0.0004, decay));
        std::vector<float> hp = x;
        // Two second-order sections make a slope of 24 dB per octave. This must come before the
        // pedal's thump, which sits at 900 Hz and would be filtered away.
        Filter(hp, {Biquad::HighPass(6000, 0.6), Biquad::HighPass(6000, 0.6)});
        x = hp;
        if (hat.pedal)
            AddNoise(x, rng, {Biquad::BandPass(900, 1.2)}, 0.4, Decay(0.001, 0.01));
        break;
    }
    case DrumKind::Crash:
    case DrumKind::Splash:
    case DrumKind::China:
    case DrumKind::ReverseCymbal: {
        const bool splash = v.kind == DrumKind::Splash;
        // A crash washes on for seconds; its shimmer reaches the top of the band.
        const double decay = (splash ? 0.3 : 0.65) * d;
        x = Buffer(splash ? 0.7 : 1.7 * d);
        // The partials do not follow the voice's tune; the seed alone moves them. A higher tone
        // flattens the tilt and so strengthens the top.
        AddPlate(x, rng, 140, v.kind == DrumKind::China ? 350 : 500, kCymbalCeilingHz, decay, 0.25 - 0.2 * tone);
        if (v.kind == DrumKind::China)
            AddPlate(x, rng, 40, 300, 2500, decay * 0.6, 0.0);
        AddNoise(x, rng, {Biquad::HighPass(2500, 0.7)}, 1.2 + tone, Decay(0.001, decay * 0.6));
        // A 30 ms burst for the stroke itself, over the slower wash above.
        AddNoise(x, rng, {Biquad::BandPass(5000, 0.7)}, 1.5, Decay(0.0005, 0.03));
        if (v.kind == DrumKind::ReverseCymbal) {
            // Rendered forwards and then turned round, so the swell is the decay played backwards.
            // The stroke is now at the very end, and the 30 ms fade keeps it from stopping with a
            // click.
            std::reverse(x.begin(), x.end());
            FadeOutEnd(x, static_cast<int>(Samples(0.03)));
            BandLimit(x, kBandCeilingHz);
            return x; // ends at its loudest: no trim
        }
        break;
    }
    case DrumKind::Ride:
    case DrumKind::RideBell: {
        const bool bell = v.kind == DrumKind::RideBell;
        // A ride is a wash of dense partials with a ping on top, not a chord of a few.
        x = Buffer(1.1 * d);
        AddPlate(x, rng, 160, 600, kCymbalCeilingHz, 0.45 * d, 0.5);
        // Only the ping follows the tune; the plate and the noise stay where they are. The bell
        // raises the ping from 0.15 to 1.4 and drops the steady wash.
        const double ping = 620 * tune;
        for (double r : {1.0, 1.47, 2.09, 2.56, 3.37})
            AddPartial(x, ping * r, (bell ? 1.4 : 0.15) / r, (bell ? 0.6 : 0.3) * d, rng.Range(0, kTwoPi));
        AddNoise(x, rng, {Biquad::BandPass(5500, 1.0)}, bell ? 0.4 : 1.3, Decay(0.0003, 0.012));
        AddNoise(x, rng, {Biquad::HighPass(4000, 0.7)}, bell ? 0.0 : 0.25, Decay(0.001, 0.35 * d));
        break;
    }
    case DrumKind::Clap:
    case DrumKind::ElecClap: {
        const bool elec = v.kind == DrumKind::ElecClap;
        x = Buffer(0.5 * d);
        // Four hands that land within about 35 ms. The braces fix the order of the three draws
        // from left to right.
        std::vector<double> onsets = {0, 0.008 + 0.004 * rng.Uniform(), 0.018 + 0.005 * rng.Uniform(),
                                      0.029 + 0.006 * rng.Uniform()};
        AddNoise(x, rng, {Biquad::BandPass(1100 + 700 * tone, 1.4)}, 3.0, [=](double t) {
            // Takes the loudest of the bursts instead of their sum, so overlapping claps do not
            // build up. A burst has fallen to about 0.17 after 8 ms, which leaves the claps
            // distinct; the slower tail starts at 0.55 with the last one.
            double e = 0;
            for (double o : onsets)
                if (t >= o)
                    e = std::max(e, std::exp(-(t - o) / 0.0045));
            const double last = onsets.back();
            if (t >= last)
                e = std::max(e, 0.55 * std::exp(-(t - last) / ((elec ? 0.17 : 0.1) * d)));
            return e;
        });
        break;
    }
    case DrumKind::Snap:
        x = Buffer(0.15);
        AddNoise(x, rng, {Biquad::BandPass(2600 * tune, 2.0)}, 3.0, Decay(0.0003, 0.012));
        AddModes(x, {{2100 * tune, 0.4, 0.015}}, rng);
        break;
    case DrumKind::Cowbell:
    case DrumKind::ElecCowbell: {
        x = Buffer(0.7 * d);
        const double f = (v.kind == DrumKind::ElecCowbell ? 540 : 565) * tune;
        // Two tones a fifth apart with odd harmonics at 1/h². The played bell stretches them by 1
        // + 0.015 * h, which puts the seventh 10.5 percent sharp; the electronic one stays
        // harmonic.
        for (double r : {1.0, 1.5})
            for (int h = 1; h <= 7; h += 2)
                AddPartial(x, f * r * h * (v.kind == DrumKind::Cowbell ? 1.0 + 0.015 * h : 1.0), 0.8 / (h * h),
                           (0.09 + 0.12 * tone) * d, rng.Range(0, kTwoPi));
        Filter(x, {Biquad::BandPass(f * 1.4, 0.9)});
        break;
    }
    case DrumKind::Claves:
        x = Buffer(0.25);
        // The phase starts at 0, so the stroke begins from silence without a jump.
        AddPartial(x, 2450 * tune, 1.0, 0.055 * d, 0);
        AddPartial(x, 6300 * tune, 0.15, 0.02, 0);
        break;
    case DrumKind::WoodBlock:
        x = Buffer(0.25);
        AddPartial(x, 1000 * tune, 1.0, 0.04 * d, 0);
        AddPartial(x, 2620 * tune, 0.45, 0.02 * d, 0);
        AddNoise(x, rng, {Biquad::BandPass(1800 * tune, 2)}, 0.5, Decay(0.0002, 0.004));
        break;
    case DrumKind::Conga:
    case DrumKind::Bongo:
    case DrumKind::Slap: {
        const double f = (v.kind == DrumKind::Bongo ? 390 : 205) * tune;
        // A tone above 0.75 turns a conga or bongo into a slap too: the fundamental decays in 0.08
        // * d instead of 0.2 * d, and the noise is louder and longer.
        const bool slap = v.kind == DrumKind::Slap || tone > 0.75;
        x = Buffer(0.5 * d);
        AddModes(x,
                 {{f, 1.0, (slap ? 0.08 : 0.2) * d, 0.06, 0.03},
                  {f * 1.52, 0.4, 0.09 * d, 0.04, 0.03},
                  {f * 2.04, 0.25, 0.06 * d}},
                 rng);
        AddNoise(x, rng, {Biquad::BandPass(slap ? 2500 : 1200, 0.9)}, slap ? 1.6 : 0.5,
                 Decay(0.0003, slap ? 0.025 : 0.008));
        break;
    }
    case DrumKind::Timbale:
        x = Buffer(0.6 * d);
        AddModes(x, {{420 * tune, 0.8, 0.3 * d, 0.03}, {420 * tune * 1.58, 0.4, 0.2 * d}}, rng);
        AddPartial(x, 2900 * tune, 0.3, 0.15 * d, 0);
        AddPartial(x, 4100 * tune, 0.2, 0.1 * d, 0);
        AddNoise(x, rng, {Biquad::BandPass(3500, 1.0)}, 1.0, Decay(0.0003, 0.01));
        break;
    case DrumKind::Agogo:
        x = Buffer(0.8 * d);
        // The first entry has to be written as std::pair, since the bare braces after it give the
        // compiler no type. Decays shrink with the square root of the ratio, so the partial at 5.6
        // lasts about 0.42 of the lowest.
        for (auto [r, l] : {std::pair{1.0, 1.0}, {2.41, 0.5}, {3.93, 0.3}, {5.6, 0.15}})
            AddPartial(x, 880 * tune * r, l, 0.3 * d / std::sqrt(r), rng.Range(0, kTwoPi));
        break;
    case DrumKind::Triangle:
    case DrumKind::FingerCymbal: {
        const bool finger = v.kind == DrumKind::FingerCymbal;
        x = Buffer(1.2 * d);
        const double f = (finger ? 2350 : 1750) * tune;
        for (auto [r, l] : {std::pair{1.0, 1.0}, {2.33, 0.6}, {3.71, 0.45}, {5.07, 0.3}, {6.5, 0.2}})
            AddPartial(x, f * r, l, (finger ? 0.8 : 0.5) * d * (0.3 + 0.7 * tone) / std::sqrt(r), rng.Range(0, kTwoPi));
        break;
    }
    case DrumKind::Tambourine:
        x = Buffer(0.6 * d);
        // Three groups of jingles, up to 3 ms after 0, 4 and 8 ms, at levels 1, 1/2 and 1/3.
        for (int i = 0; i < 3; ++i) {
            const double at = 0.004 * i + 0.003 * rng.Uniform();
            AddNoise(x, rng, {Biquad::HighPass(5500, 0.7)}, 1.0 / (1 + i),
                     [=](double t) { return t < at ? 0.0 : std::exp(-(t - at) / (0.09 * d)); });
        }
        AddPlate(x, rng, 24, 5000, 11000, 0.18 * d, 0);
        break;
    case DrumKind::Shaker:
    case DrumKind::Cabasa:
    case DrumKind::Maracas: {
        const ShakerRow& shaker = RowOf(kShakers, v.kind);
        x = Buffer(0.3);
        AddNoise(x, rng, {Biquad::BandPass(shaker.centreHz * tune, 1.1)}, 2.0,
                 [=](double t) { return Smooth(t, 0, shaker.rise) * std::exp(-t / (shaker.decay * d)); });
        break;
    }
    case DrumKind::Guiro:
    case DrumKind::Quijada: {
        // The jawbone rattles in a dying train of taps; the scraper in an even one.
        const bool rattle = v.kind == DrumKind::Quijada;
        x = Buffer(rattle ? 1.0 * d : 0.35);
        const int ticks = rattle ? 28 : 14;
        for (int i = 0; i < ticks; ++i) {
            // The scraper's ticks close up, from about 21.6 ms apart at the start to 11 ms at the
            // end. The formula turns back in time past i = 25, so the count of 14 cannot grow
            // freely.
            const double at = rattle ? 0.028 * i : 0.022 * i * (1 - 0.02 * i);
            const double level = rattle ? std::exp(-at / (0.3 * d)) : 0.7 + 0.3 * rng.Uniform();
            // AddNoise writes from the start of its buffer, so a tick is made in a short one of
            // its own and then added at its time.
            std::vector<float> tick = Buffer(0.02);
            AddNoise(tick, rng, {Biquad::BandPass((rattle ? 2800 : 2300) * tune, 3)}, level, Decay(0.0002, 0.003));
            const int64_t start = Samples(at);
            // A short voice may end before the later ticks, so the copy stops at the end of x.
            for (size_t n = 0; n < tick.size() && start + static_cast<int64_t>(n) < static_cast<int64_t>(x.size()); ++n)
                x[start + n] += tick[n];
        }
        break;
    }
    case DrumKind::Whistle:
        x = Buffer(0.45 * d);
        {
            double phase = 0;
            for (size_t n = 0; n < x.size(); ++n) {
                const double t = n / kRate;
                // A 26 Hz warble of 2.5 percent, which is 60 Hz either side of 2400 Hz. The tone
                // fades out by 0.44 * d, just inside the buffer.
                phase += kTwoPi * 2400 * tune * (1 + 0.025 * std::sin(kTwoPi * 26 * t)) / kRate;
                x[n] = static_cast<float>(std::sin(phase) * Smooth(t, 0, 0.01) * (1 - Smooth(t, 0.3 * d, 0.44 * d)));
            }
        }
        AddNoise(x, rng, {Biquad::BandPass(2400 * tune, 2)}, 0.1, Decay(0.005, 0.3));
        break;
    case DrumKind::Castanet:
        x = Buffer(0.12);
        for (double at : {0.0, 0.022}) {
            AddNoise(x, rng, {Biquad::BandPass(2900 * tune, 2.5)}, 2.5,
                     [=](double t) { return t < at ? 0.0 : std::exp(-(t - at) / 0.006); });
        }
        break;
    case DrumKind::Cuica: {
        x = Buffer(0.4 * d);
        double phase = 0;
        for (size_t n = 0; n < x.size(); ++n) {
            const double t = n / kRate;
            // The pitch rises by 60 percent and comes back: 420 to 672 Hz at 0.175 * d and down
            // again at 0.35 * d, where min holds it.
            const double f = 420 * tune * (1 + 0.6 * std::sin(kPi * std::min(t / (0.35 * d), 1.0)));
            phase += kTwoPi * f / kRate;
            x[n] = static_cast<float>((std::sin(phase) + 0.3 * std::sin(2 * phase)) * Smooth(t, 0, 0.01) *
                                      (1 - Smooth(t, 0.25 * d, 0.39 * d)));
        }
        break;
    }
    case DrumKind::Timpani:
        x = Buffer(1.2 * d);
        // The phases are random, so the 2 ms attack is what makes the partials start from zero.
        for (auto [r, l] : {std::pair{1.0, 1.0}, {1.504, 0.5}, {1.742, 0.35}, {2.0, 0.25}, {2.245, 0.15}})
            AddPartial(x, 98 * tune * r, l, 0.6 * d / r, rng.Range(0, kTwoPi), 0.002);
        AddNoise(x, rng, {Biquad::LowPass(600, 0.7)}, 0.5, Decay(0.001, 0.02));
        break;
    case DrumKind::Gong:
        x = Buffer(1.5 * d);
        AddPlate(x, rng, 90, 70, 4000, 0.9 * d, 0.6);
        // A slow, tuned hum with a 20 ms rise under the plate; the plate itself ignores the tune.
        AddPartial(x, 110 * tune, 1.2, 1.0 * d, 0, 0.02);
        break;
    case DrumKind::Tabla: {
        x = Buffer(0.7 * d);
        // A tone of 0.4 divides the two drums. At tune 1 the low one starts at about 62 Hz and
        // rises to 95 Hz. The four harmonics share one bend, so they stay in tune with each other.
        const double f = (tone < 0.4 ? 95 : 310) * tune;
        const double bend = tone < 0.4 ? -0.35 : 0.02; // the low drum's pitch rises as the palm lifts
        AddModes(x,
                 {{f, 1.0, 0.35 * d, bend, 0.12},
                  {2 * f, 0.5, 0.25 * d, bend, 0.12},
                  {3 * f, 0.3, 0.18 * d, bend, 0.12},
                  {4 * f, 0.15, 0.12 * d, bend, 0.12}},
                 rng);
        AddNoise(x, rng, {Biquad::BandPass(2200, 1.0)}, 0.4, Decay(0.0003, 0.006));
        break;
    }
    case DrumKind::Djembe:
    case DrumKind::FrameDrum:
    case DrumKind::Taiko:
    case DrumKind::Udu: {
        const HandDrumRow& drum = RowOf(kHandDrums, v.kind);
        const double f = (drum.hz + drum.hzPerTone * tone) * tune;
        x = Buffer(drum.seconds * d);
        AddModes(x,
                 {{f, 1.0, drum.decay * d, drum.drop, 0.06},
                  {f * 1.59, 0.35, 0.12 * d, drum.drop * 0.5, 0.05},
                  {f * 2.14, 0.2, 0.08 * d}},
                 rng);
        AddNoise(x, rng, {Biquad::LowPass(drum.lowPassHz, 0.7)}, 0.5, Decay(0.0005, 0.015));
        break;
    }
    case DrumKind::Zap:
        x = Buffer(0.25 * d);
        // Starts 26 times higher, at 2340 Hz for tune 1, and drops to 90 Hz with a 15 ms time
        // constant.
        AddModes(x, {{90 * tune, 1.0, 0.08 * d, 25, 0.015}}, rng);
        break;
    case DrumKind::NoiseHit:
    case DrumKind::Explosion: {
        const bool boom = v.kind == DrumKind::Explosion;
        x = Buffer((boom ? 2.2 : 0.6) * d);
        Biquad lp;
        for (size_t n = 0; n < x.size(); ++n) {
            const double t = n / kRate;
            // The cutoff falls over time, from 3200 towards 200 Hz for the explosion and from
            // 10500 towards 1500 Hz for the hit. It is updated once in 16 samples, beginning with
            // the first, so the default filter is not heard. Carrying z1 and z2 over keeps the new
            // filter from starting afresh with a click.
            if ((n & 15) == 0) {
                const double z1 = lp.z1, z2 = lp.z2;
                lp = Biquad::LowPass((boom ? 200 : 1500) + (boom ? 3000 : 9000) * std::exp(-t / (boom ? 0.08 : 0.05)),
                                     0.8);
                lp.z1 = z1;
                lp.z2 = z2;
            }
            x[n] = static_cast<float>(lp.Process(rng.Symmetric()) * Smooth(t, 0, 0.002) *
                                      std::exp(-t / ((boom ? 0.6 : 0.12) * d)));
        }
        break;
    }
    case DrumKind::Applause:
        x = Buffer(1.4 * d);
        for (int i = 0; i < 160; ++i) {
            // Times run to 1.5 * d but the buffer ends at 1.4 * d, so the last few claps may not
            // sound. The sine makes the clapping swell and die down around 0.75 * d.
            const double at = rng.Uniform() * 1.5 * d;
            const double level = std::sin(kPi * at / (1.5 * d)) * rng.Range(0.3, 1.0);
            AddNoise(x, rng, {Biquad::BandPass(rng.Range(900, 2200), 1.5)}, level,
                     [=](double t) { return t < at ? 0.0 : std::exp(-(t - at) / 0.006); });
        }
        break;
    }
    BandLimit(x, IsCymbal(v.kind) ? kCymbalCeilingHz : kBandCeilingHz);
    RemoveDc(x, 15.0);
    // Trim has to come last: it measures from the peak, which the two steps before it can change,
    // and its fade must shape the final end.
    Trim(x, 30.0);
    return x;
}

} // namespace

DrumSource MakeDrum(const std::string& id, const DrumVoice& v) {
    DrumSource s;
    s.id = id;
    // Nothing is synthesised until render is called. The voice is captured by value, so the
    // caller's copy may be gone by then, and repeated calls give the same samples.
    s.render = [v]() {
        RenderedSample r;
        r.data = Render(v);
        return r;
    };
    return s;
}

} // namespace soundset
