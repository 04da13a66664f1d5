// Building blocks of the program templates: amplitude and filter shapes per way of playing, and
// the voicings that combine them. Times 0..99 grow roughly exponentially (12 is about a third
// of a second, 50 about a second and a half, 75 several seconds); a VDA sustain of 0 ends the
// note when the slope has run out.
#pragma once

#include "tools/soundset/ProgramDesign.h"
#include "tools/soundset/Tweak.h"

namespace soundset::factory::parts {

constexpr uint16_t Inst(int bit) {
    return static_cast<uint16_t>(1u << bit);
}
constexpr uint16_t Inst(int a, int b) {
    return static_cast<uint16_t>((1u << a) | (1u << b));
}

constexpr uint16_t Flavours(std::initializer_list<Flavour> list) {
    uint16_t mask = FlavourBit(Flavour::Plain);
    for (Flavour f : list)
        mask = static_cast<uint16_t>(mask | FlavourBit(f));
    return mask;
}

// Amplitude shapes.
inline constexpr AmpEnvelope kAmpGate{
    .attack = 0, .decay = 0, .breakPoint = 99, .slope = 0, .sustain = 99, .release = 8};
inline constexpr AmpEnvelope kAmpPiano{
    .attack = 0, .decay = 30, .breakPoint = 70, .slope = 76, .sustain = 0, .release = 24};
inline constexpr AmpEnvelope kAmpElectricPiano{
    .attack = 0, .decay = 34, .breakPoint = 76, .slope = 74, .sustain = 0, .release = 26};
// A plucked string rings while it is held: the envelope only shapes what the sample does.
inline constexpr AmpEnvelope kAmpPluck{
    .attack = 0, .decay = 32, .breakPoint = 76, .slope = 74, .sustain = 0, .release = 18};
inline constexpr AmpEnvelope kAmpShortPluck{
    .attack = 0, .decay = 20, .breakPoint = 60, .slope = 54, .sustain = 0, .release = 10};
inline constexpr AmpEnvelope kAmpMallet{
    .attack = 0, .decay = 16, .breakPoint = 55, .slope = 56, .sustain = 0, .release = 26};
inline constexpr AmpEnvelope kAmpBell{
    .attack = 0, .decay = 30, .breakPoint = 72, .slope = 82, .sustain = 0, .release = 48};
inline constexpr AmpEnvelope kAmpStrings{
    .attack = 18, .decay = 30, .breakPoint = 96, .slope = 40, .sustain = 92, .release = 34};
inline constexpr AmpEnvelope kAmpPad{
    .attack = 36, .decay = 44, .breakPoint = 96, .slope = 50, .sustain = 90, .release = 46};
inline constexpr AmpEnvelope kAmpBrass{
    .attack = 6, .decay = 24, .breakPoint = 90, .slope = 40, .sustain = 84, .release = 16};
inline constexpr AmpEnvelope kAmpWind{
    .attack = 8, .decay = 20, .breakPoint = 96, .slope = 30, .sustain = 92, .release = 14};
inline constexpr AmpEnvelope kAmpVoice{
    .attack = 20, .decay = 30, .breakPoint = 96, .slope = 40, .sustain = 92, .release = 36};
inline constexpr AmpEnvelope kAmpLead{
    .attack = 0, .decay = 20, .breakPoint = 95, .slope = 30, .sustain = 92, .release = 12};
inline constexpr AmpEnvelope kAmpSynthBass{
    .attack = 0, .decay = 28, .breakPoint = 82, .slope = 40, .sustain = 74, .release = 8};
inline constexpr AmpEnvelope kAmpBass{
    .attack = 0, .decay = 26, .breakPoint = 76, .slope = 66, .sustain = 0, .release = 12};
inline constexpr AmpEnvelope kAmpStab{
    .attack = 0, .decay = 22, .breakPoint = 60, .slope = 40, .sustain = 0, .release = 14};
inline constexpr AmpEnvelope kAmpHit{
    .attack = 0, .decay = 32, .breakPoint = 80, .slope = 58, .sustain = 0, .release = 30};
inline constexpr AmpEnvelope kAmpAmbient{
    .attack = 30, .decay = 50, .breakPoint = 92, .slope = 60, .sustain = 85, .release = 50};
// Drums: the samples end by themselves; the envelope only holds them open.
inline constexpr AmpEnvelope kAmpDrums{
    .attack = 0, .decay = 0, .breakPoint = 99, .slope = 0, .sustain = 99, .release = 40};

// Filter shapes (signed levels).
inline constexpr FilterEnvelope kFilterStrike{
    .attack = 0, .level = 99, .decay = 36, .breakPoint = 40, .slope = 60, .sustain = 10, .release = 24};
inline constexpr FilterEnvelope kFilterPluck{
    .attack = 0, .level = 99, .decay = 24, .breakPoint = 40, .slope = 46, .sustain = 24, .release = 16};
inline constexpr FilterEnvelope kFilterSwell{
    .attack = 14, .level = 99, .decay = 34, .breakPoint = 70, .slope = 40, .sustain = 55, .release = 22};
inline constexpr FilterEnvelope kFilterSlowSwell{
    .attack = 44, .level = 99, .decay = 50, .breakPoint = 80, .slope = 60, .sustain = 60, .release = 44};
inline constexpr FilterEnvelope kFilterBass{
    .attack = 0, .level = 99, .decay = 26, .breakPoint = 30, .slope = 40, .sustain = 12, .release = 10};
inline constexpr FilterEnvelope kFilterBlip{
    .attack = 0, .level = 99, .decay = 14, .breakPoint = 10, .slope = 30, .sustain = 0, .release = 10};

// Pitch shapes.
inline constexpr PitchEnvelope kPitchFlat{};
inline constexpr PitchEnvelope kPitchScoop{.start = -14, .attack = 8, .level = 0, .velocityToLevel = 20};
inline constexpr PitchEnvelope kPitchBlow{.start = 8, .attack = 4, .level = 0};

// Voicings.
inline constexpr Voicing kVoicePiano{.cutoff = 66,
                                     .keyTrack = 20,
                                     .egIntensity = 22,
                                     .velocityToEg = 45,
                                     .filterEnvelope = kFilterStrike,
                                     .amp = kAmpPiano,
                                     .velocityToLevel = 52,
                                     .keyToLevel = -6,
                                     .keyToTime = 36,
                                     .velocityToAttack = 0};
// An electric piano barks when struck hard: its samples hold the bark and the filter, nearly closed
// on a soft note, opens with velocity at the strike.
inline constexpr Voicing kVoiceElectricPiano{.cutoff = 24,
                                             .egIntensity = 46,
                                             .velocityToEg = 90,
                                             .filterEnvelope = kFilterStrike,
                                             .amp = kAmpElectricPiano,
                                             .velocityToLevel = 56,
                                             .keyToTime = 30};
// Organs do not follow velocity; their level matches other sounds played at a firm velocity.
inline constexpr Voicing kVoiceOrgan{.cutoff = 92, .amp = kAmpGate, .velocityToLevel = 0, .level = 72};
inline constexpr Voicing kVoicePluck{.cutoff = 58,
                                     .egIntensity = 26,
                                     .velocityToEg = 50,
                                     .filterEnvelope = kFilterPluck,
                                     .amp = kAmpPluck,
                                     .velocityToLevel = 50,
                                     .keyToTime = 30};
inline constexpr Voicing kVoiceMallet{.cutoff = 70,
                                      .egIntensity = 18,
                                      .velocityToEg = 50,
                                      .filterEnvelope = kFilterStrike,
                                      .amp = kAmpMallet,
                                      .velocityToLevel = 50,
                                      .keyToTime = 40};
inline constexpr Voicing kVoiceBell{.cutoff = 80,
                                    .egIntensity = 12,
                                    .velocityToEg = 40,
                                    .filterEnvelope = kFilterStrike,
                                    .amp = kAmpBell,
                                    .velocityToLevel = 46,
                                    .keyToTime = 30};
inline constexpr Voicing kVoiceStrings{.cutoff = 68,
                                       .egIntensity = 16,
                                       .velocityToEg = 30,
                                       .filterEnvelope = kFilterSwell,
                                       .amp = kAmpStrings,
                                       .velocityToLevel = 30,
                                       .velocityToAttack = 30};
// Dark voicings open their filter faster than the keyboard rises, so that high notes keep some
// overtones (at the filter's own tracking alone they thin out to a sine).
inline constexpr Voicing kVoicePad{.cutoff = 50,
                                   .keyTrack = 30,
                                   .egIntensity = 18,
                                   .velocityToEg = 20,
                                   .filterEnvelope = kFilterSlowSwell,
                                   .amp = kAmpPad,
                                   .velocityToLevel = 20};
// The filter sits some 2.3 octaves over the note and the envelope, scaled by velocity, opens
// it: a soft note keeps its harmonics under about 2.5 kHz at middle C, a hard one blares.
inline constexpr Voicing kVoiceBrass{.cutoff = 40,
                                     .keyTrack = 60,
                                     .egIntensity = 50,
                                     .velocityToEg = 99,
                                     .filterEnvelope = kFilterSwell,
                                     .amp = kAmpBrass,
                                     .velocityToLevel = 40,
                                     .velocityToAttack = 30,
                                     .pitchEnvelope = kPitchScoop};
inline constexpr Voicing kVoiceWind{.cutoff = 78,
                                    .egIntensity = 16,
                                    .velocityToEg = 40,
                                    .filterEnvelope = kFilterSwell,
                                    .amp = kAmpWind,
                                    .velocityToLevel = 40,
                                    .velocityToAttack = 20,
                                    .pitchEnvelope = kPitchBlow};
inline constexpr Voicing kVoiceChoir{.cutoff = 58,
                                     .egIntensity = 10,
                                     .velocityToEg = 20,
                                     .filterEnvelope = kFilterSwell,
                                     .amp = kAmpVoice,
                                     .velocityToLevel = 26,
                                     .velocityToAttack = 20};
inline constexpr Voicing kVoiceLead{.cutoff = 48,
                                    .egIntensity = 30,
                                    .velocityToEg = 30,
                                    .filterEnvelope = kFilterSwell,
                                    .amp = kAmpLead,
                                    .velocityToLevel = 24};
inline constexpr Voicing kVoiceSynthBass{.cutoff = 22,
                                         .keyTrack = 40,
                                         .egIntensity = 44,
                                         .velocityToEg = 40,
                                         .filterEnvelope = kFilterBass,
                                         .amp = kAmpSynthBass,
                                         .velocityToLevel = 30};
inline constexpr Voicing kVoiceBass{.cutoff = 46,
                                    .egIntensity = 22,
                                    .velocityToEg = 40,
                                    .filterEnvelope = kFilterPluck,
                                    .amp = kAmpBass,
                                    .velocityToLevel = 44,
                                    .keyToTime = 20};
inline constexpr Voicing kVoiceStab{.cutoff = 36,
                                    .egIntensity = 40,
                                    .velocityToEg = 40,
                                    .filterEnvelope = kFilterBlip,
                                    .amp = kAmpStab,
                                    .velocityToLevel = 36};
inline constexpr Voicing kVoiceHit{.cutoff = 80, .amp = kAmpHit, .velocityToLevel = 40};
inline constexpr Voicing kVoiceAmbient{
    .cutoff = 60, .egIntensity = 14, .filterEnvelope = kFilterSlowSwell, .amp = kAmpAmbient, .velocityToLevel = 16};
inline constexpr Voicing kVoiceDrums{.cutoff = 99, .amp = kAmpDrums, .velocityToLevel = 56};

// Modulation generators. The pitch MG's frequency f runs at about f * f / 845 Hz (68: 5.5 Hz,
// 70: 5.8 Hz); its intensity 5 swings the pitch by about +-13 cents, 6 by +-18. Its delay fades
// the vibrato in over about a second (44) or a second and a half (52).
inline constexpr Modulation kVibrato{.waveform = 4, .targets = 3, .frequency = 68, .delay = 44, .intensity = 5};
inline constexpr Modulation kSoloVibrato{.waveform = 4, .targets = 3, .frequency = 70, .delay = 52, .intensity = 6};
inline constexpr Modulation kFilterSweep{.waveform = 0, .targets = 3, .frequency = 14, .intensity = 22};
inline constexpr Modulation kTremolo{.waveform = 4, .targets = 3, .frequency = 46, .intensity = 30};
inline constexpr Modulation kRandomFilter{.waveform = 5, .targets = 3, .frequency = 52, .intensity = 30};
// A rhythmic gate (about 3 Hz) from a sine that all but shuts the sound: a triangle past full
// depth turned sharp corners at the engine's amplitude ramps, which clicked.
inline constexpr Modulation kGate{.waveform = 4, .targets = 3, .frequency = 50, .intensity = 84, .restart = true};

} // namespace soundset::factory::parts
