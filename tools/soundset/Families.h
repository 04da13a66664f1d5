// The instrument families of the sound set. Each family is a synthesis method with a parameter
// record; a parameter record plus a zone layout makes one source (one distinct sound).
#pragma once

#include <vector>

#include "tools/soundset/Plan.h"
#include "tools/soundset/Synth.h"

namespace soundset {

inline InstrumentSource MakeSource(const std::string& id, std::vector<ZoneKey> zones,
                                   std::function<RenderedSample(const ZoneRequest&)> render) {
    return {.id = id, .zones = std::move(zones), .render = std::move(render)};
}

// A short noise burst (hammer, pick, chiff, click) that has died away before the loop start.
void AddAttackNoise(Frame& f, double level, double centreHz, double q, double decaySeconds, uint64_t seed,
                    double bandLimitHz);

// --- Struck and plucked strings (modal): pianos, harpsichords, clavs, guitars, basses, harps.
// The string's modes are stretched harmonics h * sqrt(1 + B h^2); the excitation point notches
// them, the hammer or plectrum hardness tilts them, losses rise with frequency, and unison
// strings detuned by a few cents make the slow beating of a piano.
struct StringModel {
    double inharmonicity = 1e-4; // B at middle C
    double excitePoint = 0.12;   // fraction of the string length
    double tilt = 1.0;           // harmonic amplitude ~ 1 / h^tilt
    double brightHz = 4000;      // excitation corner at middle C (scales with the note)
    double decay = 3.0;          // seconds, fundamental at middle C
    double dampHz = 3000;        // losses double at this mode frequency
    int unison = 1;
    double unisonCents = 0;
    double pickup = 0;         // electric pickup position (0: none)
    std::vector<Formant> body; // body resonances weighting the modes (empty: flat)
    double octaveRank = 0;     // level of a second set an octave up (harpsichord 4')
    double noise = 0.05;       // excitation noise level
    double noiseHz = 1500;
    double preLoop = 0.35; // seconds before the loop at middle C
    double loop = 0.15;
    double sustainFloor = 0.0; // keeps this fraction of each mode's peak in the loop
    double prompt = 0.5;       // extra level of each mode at the strike that dies within a tenth of a second
};
InstrumentSource StringInstrument(const std::string& id, const StringModel& m, std::vector<ZoneKey> zones);

// --- Electric piano tines and reeds: a strong fundamental, a few harmonics and a quickly
// decaying inharmonic clang.
struct TineModel {
    double harmonic2 = 0.5, harmonic3 = 0.2; // as struck firmly: the voicing's filter softens it
    double clangRatio = 6.8, clang = 0.35, clangDecay = 0.05;
    double decay = 2.5; // seconds at middle C
    double oddBias = 0; // reed pianos: extra odd harmonics
    double preLoop = 0.3, loop = 0.12;
};
InstrumentSource TineInstrument(const std::string& id, const TineModel& m, std::vector<ZoneKey> zones);

// --- Frequency modulation (bells, tines, FM pianos and basses): the sidebands of a carrier
// and modulator at rational frequency ratios, computed from Bessel functions so that every
// sideband lies on the loop grid and none passes the band limit.
struct FmModel {
    int carrier = 1, modulator = 1, denominator = 1; // ratios carrier/den and modulator/den
    double index = 2.0, indexEnd = 0.3, indexDecay = 0.3;
    double attack = 0.002, decay = 2.0, sustain = 0.5; // amplitude: decay towards sustain level
    double preLoop = 0.3, loop = 0.15;
    // An optional second pair (a bell or clang layer) with its own index and decay.
    int carrier2 = 0, modulator2 = 0;
    double level2 = 0, index2 = 1.0, decay2 = 0.2;
};
InstrumentSource FmInstrument(const std::string& id, const FmModel& m, std::vector<ZoneKey> zones);

// --- Organs: harmonic ranks (tonewheel footages or pipe ranks) with key click, percussion,
// chiff and rank detuning.
struct OrganModel {
    // Levels of the footages 16', 8', 5 1/3', 4', 2 2/3', 2', 1 3/5', 1 1/3', 1' (0..1).
    double drawbars[9] = {0, 1, 0, 0, 0, 0, 0, 0, 0};
    double pipeTilt = 0;       // > 0: each rank is a pipe with harmonics ~ 1/h^tilt instead of a sine
    double rankDetune = 0;     // cents of random detune between ranks
    double mixture = 0;        // level of each rank of a four-rank mixture (pipes)
    double percussion = 0;     // level of the decaying percussion harmonic
    int percussionFootage = 4; // index into the footages above
    double click = 0.1;        // key click level
    double chiff = 0;          // pipe speech noise
    double drive = 0;          // added odd harmonics of an overdriven amplifier
    double attack = 0.004;
    double preLoop = 0.12, loop = 0.06;
};
InstrumentSource OrganInstrument(const std::string& id, const OrganModel& m, std::vector<ZoneKey> zones);

// --- Inharmonic modal bars, bells and plates: mallets, bells, chimes, thumb pianos, drums with
// pitch (timpani, steel drums).
struct ModalMode {
    double ratio; // to the nominal pitch
    double level;
    double decay; // seconds at middle C
};
struct ModalModel {
    std::vector<ModalMode> modes;
    double decayScale = 1.0; // how strongly decay shortens with pitch (per octave factor)
    double strike = 0.1;     // mallet noise level
    double strikeHz = 2000;
    double attack = 0.001;
    double preLoop = 0.35, loop = 0.15;
    double sustainFloor = 0;
};
InstrumentSource ModalInstrument(const std::string& id, const ModalModel& m, std::vector<ZoneKey> zones);

// --- Voiced sources through a spectral envelope: bowed and blown ensembles, brass, winds,
// voices, reeds and band-limited synth waves. Harmonic amplitudes follow the source slope,
// the odd/even balance and the formants; an ensemble of detuned members gives motion.
enum class Wave { Saw, Square, Pulse, Triangle, Sine, Custom };
struct VoicedModel {
    Wave wave = Wave::Saw;
    double pulseWidth = 0.5;
    std::vector<double> custom;    // harmonic levels for Wave::Custom
    double slope = 0;              // extra tilt: harmonic level * h^-slope
    double evenLevel = 1;          // even harmonics scaled by this
    std::vector<Formant> formants; // spectral envelope over absolute frequency (empty: flat)
    double formantFloor = 0.08;
    double lowPassRatio = 0; // > 0: resonant low-pass at this multiple of the note
    double lowPassQ = 0.7;
    double attack = 0.01;   // seconds
    double brightStart = 0; // extra tilt at the onset, relaxing over brightTime
    double brightTime = 0.1;
    double swell = 0; // amplitude overshoot at the onset (brass blare, pluck)
    double swellTime = 0.1;
    double scoopCents = 0, scoopTime = 0.04; // pitch starts flat and settles
    double vibratoCents = 0, vibratoHz = 5.0, vibratoDelay = 0.25;
    int members = 1;
    double detuneCents = 0;
    double noise = 0; // breath or bow noise level (relative to the tone)
    double noiseHz = 2000, noiseQ = 1.0;
    double noiseAttack = 0; // extra noise at the onset (chiff, consonant)
    double preLoop = 0.2, loop = 0.3;
    double octave = 0; // level of a member an octave up
    double fifth = 0;  // level of a member a fifth up
    double sub = 0;    // level of a member an octave down
};
InstrumentSource VoicedInstrument(const std::string& id, const VoicedModel& m, std::vector<ZoneKey> zones);

// --- Noises and effects: unpitched or gliding sounds, rendered once and played across keys.
enum class Effect {
    WhiteNoise,
    PinkNoise,
    Wind,
    Surf,
    Rain,
    Breath,
    Laser,
    Zap,
    MetalHit,
    Click,
    Scratch,
    Thunder,
    Bird,
    Sweep,
    Rumble,
    Crackle,
    Whoosh,
    Sonar,
    Siren,
    Bubbles
};
InstrumentSource EffectInstrument(const std::string& id, Effect e, uint64_t seed);

// A chord stab (orchestra hit): an ensemble chord whose root is the note.
InstrumentSource HitInstrument(const std::string& id, const VoicedModel& m, const std::vector<int>& chord,
                               std::vector<ZoneKey> zones);

// --- Drums and percussion: membranes with falling pitch, noise through filters, metallic
// oscillator clusters and dense inharmonic plates, each one-shot and trimmed to its decay.
enum class DrumKind {
    Kick,
    Snare,
    Brush,
    RimShot,
    SideStick,
    Tom,
    ClosedHat,
    PedalHat,
    OpenHat,
    Crash,
    Ride,
    RideBell,
    Splash,
    China,
    Clap,
    Snap,
    Cowbell,
    Claves,
    WoodBlock,
    Conga,
    Bongo,
    Timbale,
    Agogo,
    Triangle,
    Tambourine,
    Shaker,
    Cabasa,
    Maracas,
    Guiro,
    Quijada,
    Whistle,
    Castanet,
    Cuica,
    Timpani,
    Gong,
    Tabla,
    Djembe,
    Taiko,
    Udu,
    FrameDrum,
    FingerCymbal,
    ElecKick,
    ElecSnare,
    ElecClap,
    ElecHat,
    ElecOpenHat,
    ElecTom,
    ElecCowbell,
    ElecRim,
    Zap,
    NoiseHit,
    ReverseCymbal,
    Explosion,
    Applause,
    Slap
};
struct DrumVoice {
    DrumKind kind;
    double tune = 1.0;  // frequency factor
    double decay = 1.0; // decay-time factor
    double tone = 0.5;  // 0 dark or soft .. 1 bright or hard
    uint64_t seed = 1;
};
DrumSource MakeDrum(const std::string& id, const DrumVoice& v);

} // namespace soundset
