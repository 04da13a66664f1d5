// Program templates of the synthesizer families: leads, polyphonic synths, pads, moving sounds,
// sound effects and hits.
#include "tools/soundset/TemplateParts.h"

namespace soundset::factory {

using namespace parts;
using F = Flavour;

// Builds the lead table on the first call and returns the same one afterwards. All entries are
// mono and start from kVoiceLead; they differ in oscillator, a few voicing fields and effects.
// Vibrato is kSoloVibrato except in Chip Lead, which derives its own from kVibrato. A new lead
// needs .mono = true spelled out, because the flag belongs to the template and not to the voicing.
const std::vector<ProgramTemplate>& LeadTemplates() {
    // Saw Lead alone sets bendRange, wheelVibrato and afterTouchVibrato. The other leads take the
    // defaults of the struct for all three, so editing the numbers in Saw Lead does not change the
    // family. Synth Leads is the general entry, with a null stem and no wave name. Dual Lead is
    // the one with two oscillators, 9 apart in detune, and the only one that sets a level.
    static const std::vector<ProgramTemplate> t = {
        {.name = "Saw Lead",
         .stem = "Saw Lead",
         .instrument = Inst(kInstSynthLead),
         .role = Role::Lead,
         .osc1 = {Kind::SynthLead, 0, "lead.saw"},
         .voicing = kVoiceLead,
         .mono = true,
         .pitchMg = kSoloVibrato,
         .bendRange = 2,
         .wheelVibrato = 40,
         .afterTouchVibrato = 30,
         .effects = {fx::kNone, fx::kDelay},
         .flavours = Flavours({F::Bright, F::Mellow, F::Wide, F::Octave, F::Driven, F::Space})},
        {.name = "Square Lead",
         .stem = "Sqr Lead",
         .instrument = Inst(kInstSynthLead),
         .role = Role::Lead,
         .osc1 = {Kind::SynthLead, 0, "lead.square"},
         .voicing = Tweak(kVoiceLead, [](Voicing& v) { v.cutoff = 56; }),
         .mono = true,
         .pitchMg = kSoloVibrato,
         .effects = {fx::kChorus, fx::kDelay},
         .flavours = Flavours({F::Bright, F::Mellow, F::Octave, F::Space})},
        {.name = "Sync Lead",
         .stem = "Sync Lead",
         .instrument = Inst(kInstSynthLead),
         .role = Role::Lead,
         .osc1 = {Kind::SynthLead, 0, "lead.sync"},
         .voicing = Tweak(kVoiceLead, [](Voicing& v) { v.cutoff = 62; }),
         .mono = true,
         .pitchMg = kSoloVibrato,
         .effects = {fx::kOverdrive, fx::kDelayHall},
         .flavours = Flavours({F::Mellow, F::Wide})},
        {.name = "Soft Lead",
         .stem = "Soft Lead",
         .instrument = Inst(kInstSynthLead),
         .role = Role::Lead,
         .osc1 = {Kind::SynthWave, 0, "wave.triangle"},
         .voicing = Tweak(kVoiceLead,
                          [](Voicing& v) {
                              // Higher than the 56 of Square Lead and the 62 of Sync Lead, yet not
                              // harsher: the overtones of a triangle wave fall off quickly, so an
                              // open filter lets little extra brightness through.
                              v.cutoff = 70;
                              // Together with the release of 20 this rounds off both ends of the
                              // note. The other leads keep the amplitude envelope of kVoiceLead.
                              v.amp.attack = 6;
                              v.amp.release = 20;
                          }),
         .mono = true,
         .pitchMg = kSoloVibrato,
         .effects = {fx::kNone, fx::kDelayHall},
         .flavours = Flavours({F::Octave, F::Space})},
        {.name = "Fifth Lead",
         .stem = "Fifth Lead",
         .instrument = Inst(kInstSynthLead),
         .role = Role::Lead,
         .osc1 = {Kind::SynthWave, 0, "wave.fifth"},
         .voicing = kVoiceLead,
         .mono = true,
         .pitchMg = kSoloVibrato,
         .effects = {fx::kNone, fx::kDelay},
         .flavours = Flavours({F::Bright, F::Driven})},
        {.name = "Dual Lead",
         .stem = "Dual Lead",
         .instrument = Inst(kInstSynthLead),
         .role = Role::Lead,
         .osc1 = {Kind::SynthLead},
         .osc2 = {Kind::SynthWave, 0, "wave.square"},
         .detune = 9,
         .voicing = Tweak(kVoiceLead, [](Voicing& v) { v.level = 80; }),
         .mono = true,
         .pitchMg = kSoloVibrato,
         .effects = {fx::kChorus, fx::kDelay},
         .flavours = Flavours({F::Bright, F::Octave, F::Space})},
        {.name = "Chip Lead",
         .stem = "Chip Lead",
         .instrument = Inst(kInstSynthLead),
         .role = Role::Lead,
         .osc1 = {Kind::SynthWave, 0, "wave.chip"},
         .voicing = Tweak(kVoiceLead,
                          [](Voicing& v) {
                              v.cutoff = 90;
                              // Zero depth takes the filter envelope out of play, so it no longer
                              // moves the cutoff away from 90, the highest value in this table.
                              // With the depth of kVoiceLead left in, the tone would change during
                              // the note.
                              v.egIntensity = 0;
                          }),
         .mono = true,
         .pitchMg = Tweak(kVibrato, [](Modulation& m) { m.waveform = 0; }),
         .effects = {fx::kNone, fx::kDelayShort},
         .flavours = Flavours({F::Octave})},
        {.name = "Synth Leads",
         .stem = nullptr,
         .instrument = Inst(kInstSynthLead),
         .role = Role::Lead,
         .osc1 = {Kind::SynthLead},
         .voicing = kVoiceLead,
         .mono = true,
         .pitchMg = kSoloVibrato,
         .effects = {fx::kNone, fx::kDelayHall},
         .flavours = Flavours({F::Bright, F::Mellow, F::Wide, F::Driven})},
    };
    return t;
}

// Collects the polyphonic sounds, and no entry here sets mono. Poly Saw, Pulse Poly, Saw Stack,
// Square Poly and Synth Waves borrow kVoiceLead and replace its amplitude envelope with kAmpBrass.
// Stab and Pluck start from kVoiceStab, Digital Keys from kVoiceElectricPiano and Bell Synth from
// kVoiceBell. An edit to kVoiceLead made for the leads is therefore heard in this table too, apart
// from the fields overridden here.
const std::vector<ProgramTemplate>& PolyTemplates() {
    // Digital Keys has a null stem although its wave is named, so a null stem does not mean that
    // the wave is left open. Bell Synth sets its second oscillator at interval 12 and gives it a
    // level2 of 56 against 84 for the first, 28 lower.
    static const std::vector<ProgramTemplate> t = {
        {.name = "Poly Saw",
         .stem = "Poly Saw",
         .instrument = Inst(kInstSynthPoly),
         .role = Role::Keys,
         .osc1 = {Kind::SynthWave, 0, "wave.saw"},
         .osc2 = {Kind::SynthWave, 0, "wave.saw"},
         .detune = 8,
         .voicing = Tweak(kVoiceLead,
                          [](Voicing& v) {
                              // The lowest cutoff in this table. It goes with the envelope amount
                              // of 34 on the next line, which opens the filter from there; raising
                              // only the cutoff would flatten that movement.
                              v.cutoff = 40;
                              v.egIntensity = 34;
                              // Swaps in the complete kAmpBrass envelope, so nothing of the lead
                              // amplitude remains. A change to a single stage has to come after
                              // this line, or it is overwritten.
                              v.amp = kAmpBrass;
                              // Both oscillators play wave.saw, detuned by 8. Without the detune
                              // they would add up to little more than one louder saw, while the
                              // small offset makes them beat against each other.
                              v.level = 80;
                          }),
         .effects = {fx::kChorus, fx::kHall},
         .flavours = Flavours({F::Bright, F::Mellow, F::Punch, F::Slow, F::Motion, F::Space})},
        {.name = "Pulse Poly",
         .stem = "Pulse",
         .instrument = Inst(kInstSynthPoly),
         .role = Role::Keys,
         .osc1 = {Kind::SynthWave, 0, "wave.pulse.ens"},
         .voicing = Tweak(kVoiceLead,
                          [](Voicing& v) {
                              v.cutoff = 50;
                              // The same envelope as in Poly Saw, so the two start and end their
                              // notes alike and differ by wave, filter and effects.
                              v.amp = kAmpBrass;
                          }),
         .effects = {fx::kEnsemble, fx::kHall},
         .flavours = Flavours({F::Bright, F::Mellow, F::Slow, F::Wide})},
        {.name = "Saw Stack",
         .stem = "Stack",
         .instrument = Inst(kInstSynthPoly),
         .role = Role::Keys,
         .osc1 = {Kind::SynthWave, 0, "wave.sawstack"},
         .voicing = Tweak(kVoiceLead,
                          [](Voicing& v) {
                              // The stacked wave fills a single oscillator, so this entry needs
                              // neither a detune nor a level of its own.
                              v.cutoff = 54;
                              v.amp = kAmpBrass;
                          }),
         .effects = {fx::kChorus, fx::kDelayHall},
         .flavours = Flavours({F::Punch, F::Octave, F::Space})},
        {.name = "Synth Stab",
         .stem = "Stab",
         .instrument = Inst(kInstSynthPoly),
         .role = Role::Keys,
         .osc1 = {Kind::SynthWave, 0, "wave.saw"},
         .voicing = kVoiceStab,
         .effects = {fx::kNone, fx::kDelayRoom},
         .flavours = Flavours({F::Bright, F::Wide, F::Octave})},
        {.name = "Synth Pluck",
         .stem = "Pluck",
         .instrument = Inst(kInstSynthPoly),
         .role = Role::Pluck,
         .osc1 = {Kind::SynthPluck},
         .voicing = Tweak(kVoiceStab,
                          [](Voicing& v) {
                              v.cutoff = 62;
                              // Synth Stab uses kVoiceStab untouched, while this entry replaces
                              // its amplitude envelope. A change to the amplitude part of that
                              // preset therefore reaches Stab but not Pluck; a change to its
                              // filter envelope reaches both.
                              v.amp = kAmpPluck;
                          }),
         .effects = {fx::kNone, fx::kCrossDelay},
         .flavours = Flavours({F::Bright, F::Mellow, F::Wide, F::Space})},
        {.name = "Digital Keys",
         .stem = nullptr,
         .instrument = Inst(kInstSynthPoly),
         .role = Role::Keys,
         .osc1 = {Kind::SynthWave, 0, "wave.digital"},
         .voicing = Tweak(kVoiceElectricPiano, [](Voicing& v) { v.cutoff = 70; }),
         .effects = {fx::kChorus, fx::kDelayHall},
         .flavours = Flavours({F::Bright, F::Mellow, F::Wide, F::Octave, F::Motion})},
        {.name = "Square Poly",
         .stem = "Sqr Poly",
         .instrument = Inst(kInstSynthPoly),
         .role = Role::Keys,
         .osc1 = {Kind::SynthWave, 0, "wave.square"},
         .osc2 = {Kind::SynthWave, 0, "wave.pulse25"},
         .detune = 6,
         .voicing = Tweak(kVoiceLead,
                          [](Voicing& v) {
                              v.cutoff = 46;
                              v.amp = kAmpBrass;
                              // The same level as Poly Saw for another detuned pair, here 6 apart
                              // and made of two different waves. Neither sets level2.
                              v.level = 80;
                          }),
         .effects = {fx::kPhaserSlow, fx::kHall},
         .flavours = Flavours({F::Bright, F::Slow})},
        {.name = "Bell Synth",
         .stem = "Bell Synth",
         .instrument = Inst(kInstSynthPoly, kInstBellMallet),
         .role = Role::Bell,
         .osc1 = {Kind::Bell, 0, "wave.fmbell"},
         .osc2 = {Kind::SynthWave, 0, "wave.triangle"},
         .interval = 12,
         .voicing = Tweak(kVoiceBell, [](Voicing& v) { v.level = 84; }),
         .level2 = 56,
         .effects = {fx::kChorus, fx::kCrossDelay},
         .flavours = Flavours({F::Mellow, F::Space})},
        {.name = "Synth Waves",
         .stem = nullptr,
         .instrument = Inst(kInstSynthPoly),
         .role = Role::Keys,
         .osc1 = {Kind::SynthWave},
         .voicing = Tweak(kVoiceLead,
                          [](Voicing& v) {
                              // No wave is named, so this voicing has to suit dull and bright
                              // waves of the kind alike. The 52 lies between the 40 of Poly Saw
                              // and the 70 of Digital Keys.
                              v.cutoff = 52;
                              v.amp = kAmpBrass;
                          }),
         .effects = {fx::kChorus, fx::kHall},
         .flavours = Flavours({F::Bright, F::Mellow, F::Wide, F::Punch, F::Slow})},
    };
    return t;
}

// Starts every pad from kVoicePad, with the cutoff as the main handle: 30 in Dark Pad, 40 in
// Analog Pad, 44 in Soft Pad and 70 in Glass Pad, while the rest keep the value of the preset. Air
// Pad changes the attack instead. The same preset shapes the second layer of templates such as
// Piano & Pad and EP Pad, so tuning it for this table is heard there as well.
const std::vector<ProgramTemplate>& PadTemplates() {
    // String Pad and Dark Pad run both oscillators through one voicing and give the second its own
    // level2, 66 and 60. Analog Pad detunes its pair and sets no level2. The other tables do the
    // same: an interval comes with a level2, a detune without one.
    static const std::vector<ProgramTemplate> t = {
        {.name = "Warm Pad",
         .stem = "Warm Pad",
         .instrument = Inst(kInstSynthPad),
         .role = Role::Pad,
         .osc1 = {Kind::Pad, 0, "pad.warm"},
         .voicing = kVoicePad,
         .effects = {fx::kChorus, fx::kPadHall},
         .flavours = Flavours({F::Bright, F::Slow, F::Wide, F::Octave, F::Motion, F::Space})},
        {.name = "Soft Pad",
         .stem = "Soft Pad",
         .instrument = Inst(kInstSynthPad),
         .role = Role::Pad,
         .osc1 = {Kind::Pad, 0, "pad.soft"},
         .voicing = Tweak(kVoicePad, [](Voicing& v) { v.cutoff = 44; }),
         .effects = {fx::kEnsemble, fx::kPadHall},
         .flavours = Flavours({F::Bright, F::Slow, F::Motion})},
        {.name = "Glass Pad",
         .stem = "Glass Pad",
         .instrument = Inst(kInstSynthPad),
         .role = Role::Pad,
         .osc1 = {Kind::Pad, 0, "pad.glass"},
         .voicing = Tweak(kVoicePad, [](Voicing& v) { v.cutoff = 70; }),
         .effects = {fx::kChorusDeep, fx::kDelayHall},
         .flavours = Flavours({F::Mellow, F::Wide, F::Space})},
        {.name = "Air Pad",
         .stem = "Air Pad",
         .instrument = Inst(kInstSynthPad, kInstVocal),
         .role = Role::Pad,
         .osc1 = {Kind::Pad, 0, "pad.air"},
         .voicing = Tweak(kVoicePad, [](Voicing& v) { v.amp.attack = 44; }),
         .effects = {fx::kSectionWidth, fx::kHallLong},
         .flavours = Flavours({F::Bright, F::Motion, F::Space})},
        {.name = "Analog Pad",
         .stem = "Analog Pad",
         .instrument = Inst(kInstSynthPad),
         .role = Role::Pad,
         .osc1 = {Kind::Pad, 0, "pad.analog"},
         .osc2 = {Kind::SynthWave, 0, "wave.saw"},
         .detune = 10,
         .voicing = Tweak(kVoicePad,
                          [](Voicing& v) {
                              // These three lines write separate fields, so their order is free.
                              // That is different from templates that assign v.amp as a whole and
                              // then adjust a stage of it.
                              v.level = 80;
                              v.cutoff = 40;
                              // Lets the filter envelope lift the tone from the low cutoff of 40,
                              // so the added saw opens up during the note.
                              v.egIntensity = 26;
                          }),
         .effects = {fx::kPhaserSlow, fx::kHall},
         .flavours = Flavours({F::Bright, F::Slow, F::Motion})},
        {.name = "Pads",
         .stem = nullptr,
         .instrument = Inst(kInstSynthPad),
         .role = Role::Pad,
         .osc1 = {Kind::Pad},
         .voicing = kVoicePad,
         .effects = {fx::kChorus, fx::kPadHall},
         .flavours = Flavours({F::Bright, F::Mellow, F::Slow, F::Wide, F::Space})},
        {.name = "String Pad",
         .stem = "Str Pad",
         .instrument = Inst(kInstSynthPad, kInstStrings),
         .role = Role::Pad,
         .osc1 = {Kind::SynthStrings},
         .osc2 = {Kind::Pad, 0, "pad.warm"},
         .voicing = Tweak(kVoicePad, [](Voicing& v) { v.level = 82; }),
         .level2 = 66,
         .effects = {fx::kEnsemble, fx::kPadHall},
         .flavours = Flavours({F::Bright, F::Slow})},
        {.name = "Dark Pad",
         .stem = "Dark Pad",
         .instrument = Inst(kInstSynthPad),
         .role = Role::Pad,
         .osc1 = {Kind::Pad},
         .osc2 = {Kind::SynthWave, 0, "wave.triangle"},
         .interval = -12,
         .voicing = Tweak(kVoicePad,
                          [](Voicing& v) {
                              // The filter holds back the top while the second oscillator, a
                              // triangle at interval -12, adds weight an octave below. The
                              // interval is signed: with +12 the triangle would lie above the pad
                              // and work against the dark tone.
                              v.cutoff = 30;
                              // With level2 at 60 the lower octave stays 24 below this level.
                              v.level = 84;
                          }),
         .level2 = 60,
         .effects = {fx::kNone, fx::kDarkHall},
         .flavours = Flavours({F::Slow, F::Motion})},
    };
    return t;
}

// Builds sounds that keep moving while a key is held, and takes the movement from one of three
// places: the filter modulation vdfMg in Sweep Pad, Random Pad and Evolving, the amplitude
// modulation vdaMg in Pulse Gate and Trem Keys, or an effect alone in Phase Pad and Flange Wave.
// No entry lists the Motion flavour, since movement is already part of the template. Trem Keys is
// the one with Role::Keys; the others are pads.
const std::vector<ProgramTemplate>& MotionTemplates() {
    static const std::vector<ProgramTemplate> t = {
        {.name = "Sweep Pad",
         .stem = "Sweep",
         .instrument = Inst(kInstSynthMotion),
         .role = Role::Pad,
         .osc1 = {Kind::Pad},
         .osc2 = {Kind::SynthWave, 0, "wave.saw"},
         .detune = 7,
         .voicing = Tweak(kVoicePad,
                          [](Voicing& v) {
                              // Starts low to leave the modulation below some distance to travel.
                              // Near the top of the range, the upward half of the swing would
                              // change little.
                              v.cutoff = 34;
                              v.level = 80;
                          }),
         .vdfMg = Tweak(kFilterSweep,
                        [](Modulation& m) {
                            // Evolving starts from the same kFilterSweep but sets its frequency to
                            // 5, so it moves more slowly than this 8.
                            m.frequency = 8;
                            // Sets the depth of the sweep for this entry alone; Evolving keeps the
                            // intensity of the preset.
                            m.intensity = 32;
                        }),
         .effects = {fx::kChorus, fx::kPadHall},
         .flavours = Flavours({F::Bright, F::Slow, F::Space})},
        {.name = "Random Pad",
         .stem = "Random",
         .instrument = Inst(kInstSynthMotion),
         .role = Role::Pad,
         .osc1 = {Kind::SynthWave, 0, "wave.sawstack"},
         .voicing = Tweak(kVoicePad, [](Voicing& v) { v.cutoff = 36; }),
         .vdfMg = kRandomFilter,
         .effects = {fx::kNone, fx::kDelayHall},
         .flavours = Flavours({F::Bright, F::Wide})},
        {.name = "Pulse Gate",
         .stem = "Gate",
         .instrument = Inst(kInstSynthMotion),
         .role = Role::Pad,
         .osc1 = {Kind::SynthWave, 0, "wave.pulse"},
         .voicing = Tweak(kVoicePad,
                          [](Voicing& v) {
                              // Well below the 20 of Flange Wave and the 48 of Evolving. The gate
                              // chops the level from the start, and a slow fade-in would swallow
                              // the first pulses.
                              v.amp.attack = 10;
                              // The highest cutoff among the pads of this table, against 34 for
                              // Sweep Pad and 36 for Random Pad. It is the open tone that the note
                              // on the flavours below relies on, so lowering it brings back the
                              // audible steps.
                              v.cutoff = 62;
                          }),
         .vdaMg = kGate,
         .effects = {fx::kNone, fx::kCrossDelay},
         // Open and never darker: the engine moves the amplitude in short ramps with corners
         // between them, which a gate makes audible as steps on a smooth tone.
         .flavours = Flavours({F::Bright, F::Space})},
        {.name = "Phase Pad",
         .stem = "Phase",
         .instrument = Inst(kInstSynthMotion),
         .role = Role::Pad,
         .osc1 = {Kind::Pad},
         .voicing = kVoicePad,
         .effects = {fx::kPhaser, fx::kPadHall},
         .flavours = Flavours({F::Slow, F::Wide})},
        {.name = "Evolving",
         .stem = "Evolve",
         .instrument = Inst(kInstSynthMotion),
         .role = Role::Pad,
         .osc1 = {Kind::Pad, 0, "pad.formant"},
         .osc2 = {Kind::Choir},
         .delay = 40,
         .voicing = Tweak(kVoicePad,
                          [](Voicing& v) {
                              // Level of the pad layer. The choir enters with a delay of 40 and a
                              // level2 of 66, 16 lower, so it joins a note that is already
                              // sounding.
                              v.level = 82;
                              // The largest amplitude attack among the synthesizer families. The
                              // slow fade-in overlaps the delayed entry of the choir; with a short
                              // attack the choir would stand out as a second start.
                              v.amp.attack = 48;
                          }),
         .level2 = 66,
         .vdfMg = Tweak(kFilterSweep, [](Modulation& m) { m.frequency = 5; }),
         .effects = {fx::kEnsemble, fx::kPadHall},
         .flavours = Flavours({F::Bright, F::Space})},
        {.name = "Trem Keys",
         .stem = "Trem",
         .instrument = Inst(kInstSynthMotion, kInstKeyboard),
         .role = Role::Keys,
         .osc1 = {Kind::SynthWave, 0, "wave.digital"},
         .voicing = Tweak(kVoiceElectricPiano, [](Voicing& v) { v.cutoff = 66; }),
         .vdaMg = Tweak(kTremolo,
                        [](Modulation& m) {
                            // Fixes the waveform here, so a later change of the one in kTremolo
                            // does not reach Trem Keys. Fields not set in this lambda, such as the
                            // frequency, still follow the preset.
                            m.waveform = 3;
                            // Far deeper than the 14 of Theatre Org: there the tremolo only
                            // colours the tone, here it is the main feature of the sound.
                            m.intensity = 50;
                        }),
         .effects = {fx::kNone, fx::kDelayChorus},
         .flavours = Flavours({F::Bright, F::Mellow})},
        {.name = "Flange Wave",
         .stem = "Flange",
         .instrument = Inst(kInstSynthMotion),
         .role = Role::Pad,
         .osc1 = {Kind::SynthWave},
         .voicing = Tweak(kVoicePad,
                          [](Voicing& v) {
                              // Kept higher than in Sweep Pad or Random Pad because a flanger cuts
                              // moving notches into the overtones and needs enough of them to be
                              // heard. No modulation is set, so the movement depends on the
                              // effects.
                              v.cutoff = 56;
                              v.amp.attack = 20;
                          }),
         .effects = {fx::kFlanger, fx::kDelayFlanger},
         .flavours = Flavours({F::Bright, F::Slow})},
    };
    return t;
}

// Builds the noises and one-off sounds. Sound FX, Noise Sweep and Atmosphere start from
// kVoiceAmbient, while Space Drop takes the stab voicing and overrides most of what gives it its
// shape. Atmosphere is filed under effects by its first instrument but has Role::Pad, so choosing
// by role and choosing by instrument give different sets.
const std::vector<ProgramTemplate>& EffectTemplates() {
    // Atmosphere is the one two-layer template whose second layer is louder: the pad has 76 and
    // the wind noise 70. Noise Sweep carries the stem "Noise Rise", so a stem cannot be derived
    // from the name and both have to be maintained.
    static const std::vector<ProgramTemplate> t = {
        {.name = "Sound FX",
         .stem = nullptr,
         .instrument = Inst(kInstEffect),
         .role = Role::Effect,
         .osc1 = {Kind::Noise},
         .voicing = Tweak(kVoiceAmbient, [](Voicing& v) { v.amp.attack = 12; }),
         .effects = {fx::kNone, fx::kHallLong},
         .flavours = Flavours({F::Bright, F::Mellow, F::Slow, F::Space, F::Motion})},
        {.name = "Noise Sweep",
         .stem = "Noise Rise",
         .instrument = Inst(kInstEffect, kInstSynthMotion),
         .role = Role::Effect,
         .osc1 = {Kind::Noise, 0, "fx.noise"},
         .voicing = Tweak(kVoiceAmbient,
                          [](Voicing& v) {
                              // This nearly closed filter and the envelope amount of 70, the
                              // largest in the synthesizer tables, belong together: the envelope
                              // does almost all the opening. A higher cutoff would leave less of a
                              // rise to hear.
                              v.cutoff = 20;
                              v.egIntensity = 70;
                              // Assigns a whole new filter envelope, so a member not named here
                              // falls back to the default of its type and not to the value in
                              // kVoiceAmbient. The attack of 60 climbs to 99 and the decay of 60
                              // falls back to 0, so the noise opens slowly and closes again.
                              v.filterEnvelope = {.attack = 60, .level = 99, .decay = 60, .breakPoint = 0, .slope = 50};
                          }),
         .effects = {fx::kFlanger, fx::kHallLong},
         .flavours = Flavours({F::Slow})},
        {.name = "Space Drop",
         .stem = "Drop",
         .instrument = Inst(kInstEffect),
         .role = Role::Effect,
         .osc1 = {Kind::SynthWave, 0, "wave.sine"},
         .voicing = Tweak(kVoiceStab,
                          [](Voicing& v) {
                              v.cutoff = 80;
                              // A sine has no overtones for a moving filter to shape, so the
                              // envelope amount is zero and the cutoff of 80 simply lets the tone
                              // through.
                              v.egIntensity = 0;
                              // Takes the place of the complete stab amplitude, so how long the
                              // drop can be heard depends on kAmpHit.
                              v.amp = kAmpHit;
                              // This is the drop itself: the pitch starts at 99 and heads for -60,
                              // a fall of 159 in the units of the field that passes through zero
                              // on the way. Swapping the two values would turn it into a rise.
                              // Like the filter envelope of Noise Sweep, it is replaced as a
                              // whole, and members not named take their defaults.
                              v.pitchEnvelope = {.start = 99, .attack = 30, .level = -60};
                          }),
         .effects = {fx::kNone, fx::kDelayHall},
         .flavours = Flavours({F::Space})},
        {.name = "Atmosphere",
         .stem = "Atmos",
         .instrument = Inst(kInstEffect, kInstSynthPad),
         .role = Role::Pad,
         .osc1 = {Kind::Noise, 0, "fx.wind"},
         .osc2 = {Kind::Pad, 0, "pad.air"},
         .voicing = Tweak(kVoiceAmbient, [](Voicing& v) { v.level = 70; }),
         .ownVoicing2 = true,
         .voicing2 = Tweak(kVoicePad, [](Voicing& v) { v.level = 76; }),
         .effects = {fx::kNone, fx::kHallLong},
         .flavours = Flavours({F::Motion, F::Bright})},
    };
    return t;
}

// Builds the hits, all with Role::Effect, kVoiceHit for the first oscillator and kInstDrums as the
// first instrument. A search for drum instruments therefore finds them together with Timpani,
// which lists kInstDrums second.
const std::vector<ProgramTemplate>& HitTemplates() {
    // Hits is the general entry, with a null stem and no wave name. Stab Hit leaves its hit wave
    // open as well but has a stem. It layers a saw stack with its own voicing taken from
    // kVoiceStab, 70 against 84 for the hit, so the two layers keep separate envelopes and can
    // fade at different rates.
    static const std::vector<ProgramTemplate> t = {
        {.name = "Orch Hit",
         .stem = "Orch Hit",
         .instrument = Inst(kInstDrums),
         .role = Role::Effect,
         .osc1 = {Kind::Hit, 0, "hit.orchestra"},
         .voicing = kVoiceHit,
         .effects = {fx::kNone, fx::kHall},
         .flavours = Flavours({F::Octave, F::Space})},
        {.name = "Hits",
         .stem = nullptr,
         .instrument = Inst(kInstDrums),
         .role = Role::Effect,
         .osc1 = {Kind::Hit},
         .voicing = kVoiceHit,
         .effects = {fx::kNone, fx::kLargeRoom},
         .flavours = Flavours({F::Bright, F::Mellow, F::Octave})},
        {.name = "Stab Hit",
         .stem = "Stab Hit",
         .instrument = Inst(kInstDrums, kInstSynthPoly),
         .role = Role::Effect,
         .osc1 = {Kind::Hit},
         .osc2 = {Kind::SynthWave, 0, "wave.sawstack"},
         .voicing = Tweak(kVoiceHit, [](Voicing& v) { v.level = 84; }),
         .ownVoicing2 = true,
         .voicing2 = Tweak(kVoiceStab, [](Voicing& v) { v.level = 70; }),
         .effects = {fx::kNone, fx::kDelayRoom},
         .flavours = Flavours({F::Bright})},
    };
    return t;
}

} // namespace soundset::factory
