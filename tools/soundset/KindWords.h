// The words a player reads as the instrument a multisound of each kind plays. A program's name
// holds at least one word of the kind its first oscillator plays ("Warm Brass", "Bright Bell"),
// so that a layer's second sound or a flavour's word never stands for the instrument.
#pragma once

#include <cctype>
#include <string>

#include "tools/soundset/SoundLibrary.h"

namespace soundset::factory {

struct KindWords {
    Kind kind;
    const char* words; // separated by blanks; the first is the usual name, for stems that hold none
};

// clang-format off
inline constexpr KindWords kKindWords[] = {
    {Kind::Piano, "Piano Grand Concert Upright Honky E.Grand"},
    {Kind::ElectricPiano, "EP E.Piano Tine Keys"},
    {Kind::Clav, "Clav Clavi Clavinet"},
    {Kind::Harpsichord, "Harpsichord Cembalo Spinet Virginal"},
    {Kind::Organ, "Organ Drawbars Drawbar Combo Theatre"},
    {Kind::PipeOrgan, "Pipes Organ Church Pipe"},
    {Kind::ReedKeys, "Accordion Musette Squeeze Bellows Concertina Harmonium Organ Reed"},
    {Kind::Mallet, "Mallets Vibes Vibraphone Marimba Xylophone Glock Glockenspiel Celesta Celeste Bars Woodbar "
                   "Mbira Kalimba Gamelan Box Chimes Bells Steel Drum"},
    {Kind::Bell, "Bell Bells Tubular Chimes Crystal Glass Gong"},
    {Kind::Timpani, "Timpani"},
    {Kind::Strings, "Strings String Bows Violins Violin Violas Viola Cellos Cello Section Tutti Orchestra "
                    "Orchestral Symphony Chamber Ensemble"},
    {Kind::SoloString, "Violin Cello Viola Erhu Fiddle"},
    {Kind::SynthStrings, "Strings Bows Violins Section String"},
    {Kind::Pizzicato, "Pizz Pizzicato Plucks"},
    {Kind::Harp, "Harp"},
    {Kind::Brass, "Brass Horns Horn Fanfare Section"},
    {Kind::SoloBrass, "Trumpet Trombone Trombones Tuba Flugelhorn Flugel Cornet Bugle Horn"},
    {Kind::SynthBrass, "Brass Horns Horn Fanfare Section"},
    {Kind::Flute, "Flute Flutes Fife Flauto Piccolo Recorder Ocarina Whistle Winds Woodwinds Shakuhachi"},
    {Kind::Reed, "Reed Sax Saxophone Tenor Alto Oboe Clarinet Bassoon Harmonica Bagpipe Sheng Winds Woodwind "
                 "Woodwinds Chalumeau"},
    {Kind::Choir, "Choir Aah Aahs Ooh Oohs Hum Humming Vox Voices Voice"},
    {Kind::Voice, "Voice Vox Scat Doo Voices"},
    {Kind::AcousticGuitar, "Guitar Nylon Steel Folk Jangle Twelve 12 Spanish Classical Strummer Western Gut"},
    {Kind::ElectricGuitar, "Guitar E.Guitar Clean Muted Axe"},
    {Kind::DistortedGuitar, "Guitar Drive Axe"},
    {Kind::EthnicPluck, "Lute Banjo Pipa Shamisen Samisen Sitar Oud Koto Mando Mandolin Santur Dulcimer Plucked"},
    {Kind::AcousticBass, "Bass Upright Contrabass"},
    {Kind::ElectricBass, "Bass E.Bass Finger Slap Pick Fretless"},
    {Kind::SynthBass, "Bass Sub Acid Rubber Square"},
    {Kind::SynthWave, "Synth Saw Pulse Square Sine Triangle Digital Poly Stab Stack Gate Flange Random Drop Pluck "
                      "Lead Chip Tremolo Fifth Wave Sync"},
    {Kind::SynthLead, "Lead Saw Sync Square Pulse Sine Triangle Chip Fifth"},
    {Kind::SynthPluck, "Pluck Plucks"},
    {Kind::Pad, "Pad Bed Wash Texture Sweep Evolve Evolving Phase"},
    {Kind::Hit, "Hit Stab"},
    {Kind::Noise, "Noise Wind Atmos Atmosphere Siren Laser Rise Bubble Surf Whoosh Breath Scratch Sweep FX"},
};
// clang-format on

// The words of a kind's entry, as written; empty for a kind without one.
inline std::string KindWordList(Kind kind) {
    for (const KindWords& k : kKindWords)
        if (k.kind == kind)
            return k.words;
    return {};
}

// Whether `word` (any case) names what a multisound of `kind` plays.
inline bool NamesKind(const std::string& word, Kind kind) {
    auto lower = [](std::string s) {
        for (char& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    const std::string list = " " + lower(KindWordList(kind)) + " ";
    return !word.empty() && list.find(" " + lower(word) + " ") != std::string::npos;
}

} // namespace soundset::factory
