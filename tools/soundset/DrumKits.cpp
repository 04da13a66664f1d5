/*
 * Builds drum kit records from constant tables and a library of drum sounds, and supplies the name
 * lists for each kit style. BuildKit starts from a template record and walks the key table from
 * bottom to top. For each key it takes the sound families from the table or the style's overrides,
 * asks the library for matching sounds, and writes the chosen sound with its pan, tuning and
 * level. Slot order, key numbers, style rows and name lists are tied together by position alone,
 * so an insertion in one has to be matched in the others.
 */
#include "tools/soundset/DrumKits.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <span>
#include <stdexcept>
#include <vector>

#include "data/FactoryLayout.h"
#include "records/InitTemplates.h"
#include "tools/soundset/Plan.h"

namespace soundset::factory {

namespace {

// What a key plays. Families in order of preference; `pick` takes a later sound of the family
// for a second key of the same family (the second snare, the other conga).
enum Slot : uint8_t {
    // The value of a slot is its distance from the lowest kit key: kKick2 is 0 and lands on key
    // 35, kBongoHigh is 25 and lands on key 60. Reordering the slots therefore moves sounds to
    // other keys.
    kKick2,
    kKick,
    kSideStick,
    kSnare,
    kClap,
    kSnare2,
    kTomLow2,
    kHatClosed,
    kTomLow,
    kHatPedal,
    kTomMid2,
    kHatOpen,
    kTomMid,
    kTomHigh2,
    kCrash,
    kTomHigh,
    kRide,
    kChina,
    kRideBell,
    kTambourine,
    kSplash,
    kCowbell,
    kCrash2,
    kVibraslap,
    kRide2,
    kBongoHigh,
    kBongoLow,
    kCongaMute,
    kCongaOpen,
    kCongaLow,
    kTimbaleHigh,
    kTimbaleLow,
    kAgogoHigh,
    kAgogoLow,
    kCabasa,
    kMaracas,
    kWhistleShort,
    kWhistleLong,
    kGuiroShort,
    kGuiroLong,
    kClaves,
    kWoodBlockHigh,
    kWoodBlockLow,
    kCuicaMute,
    kCuicaOpen,
    kTriangleMute,
    kTriangleOpen,
    kSlotCount,
};

struct KeyRow {
    // Unused places are null, and the search in BuildKit stops at the first null, so the names
    // must fill the array from the front.
    const char* families[3];
    // Added to the kit's variant and wrapped by the number of sounds found. The high toms use 2 to
    // get past the sounds of the low and middle toms; where a family has a single sound, every
    // pick gives that one.
    int pick;      // 0: the kit's sound of the family, 1: the next one
    int tune;      // tenths of a semitone
    int pan;       // 0..100, 50 centre (as the audience hears it)
    int level;     // -99..99
    int decay;     // -99..99
    // Keys with the same nonzero number form one group: 1 the hi-hats, 2 the whistles, 3 the
    // guiros, 4 the cuicas, 5 the triangles.
    int exclusive; // 0 none
    bool cymbal;   // toms and cymbals that a Room kit sends to output pair C/D
    bool noteOff;  // the key stops at note off (long whistle and scrape)
};

// Keys 35..81.
constexpr KeyRow kKeys[kSlotCount] = {
    {{"Kick"}, 1, 0, 50, 0, 0, 0, false, false},
    {{"Kick"}, 0, 0, 50, 4, 0, 0, false, false},
    {{"SideStick", "E.Rim", "Rim Shot"}, 0, 0, 46, -8, 0, 0, false, false},
    {{"Snare"}, 0, 0, 48, 0, 0, 0, false, false},
    {{"Clap", "E.Clap", "Snap"}, 0, 0, 52, -6, 0, 0, false, false},
    {{"Snare", "Rim Shot"}, 1, 0, 48, -4, 0, 0, false, false},
    {{"Tom"}, 0, -50, 72, -2, 10, 0, true, false},
    {{"HH Closed"}, 0, 0, 36, -12, 0, 1, false, false},
    {{"Tom"}, 0, -30, 66, -2, 8, 0, true, false},
    {{"HH Pedal", "HH Closed"}, 0, 0, 36, -14, 0, 1, false, false},
    {{"Tom"}, 1, -10, 60, -2, 4, 0, true, false},
    {{"HH Open"}, 0, 0, 36, -10, 0, 1, false, false},
    {{"Tom"}, 1, 10, 54, -2, 0, 0, true, false},
    {{"Tom"}, 2, 30, 46, -2, 0, 0, true, false},
    {{"Crash"}, 0, 0, 34, -6, 0, 0, true, false},
    {{"Tom"}, 2, 50, 40, -2, -4, 0, true, false},
    {{"Ride"}, 0, 0, 66, -8, 0, 0, true, false},
    {{"China", "Crash"}, 0, 0, 70, -8, 0, 0, true, false},
    {{"Ride Bell", "Ride"}, 0, 0, 64, -8, 0, 0, true, false},
    {{"Tamb", "Shaker"}, 0, 0, 58, -10, 0, 0, false, false},
    {{"Splash", "Crash"}, 0, 0, 62, -8, 0, 0, true, false},
    {{"Cowbell", "E.Cowbell"}, 0, 0, 60, -10, 0, 0, false, false},
    {{"Crash"}, 1, 0, 66, -6, 0, 0, true, false},
    {{"Slap", "Quijada", "Guiro"}, 0, 0, 40, -10, 0, 0, false, false},
    {{"Ride"}, 1, 0, 70, -8, 0, 0, true, false},
    {{"Bongo"}, 0, 0, 32, -8, 0, 0, false, false},
    {{"Bongo"}, 1, 0, 38, -8, 0, 0, false, false},
    {{"Conga"}, 0, 20, 62, -8, -50, 0, false, false},
    {{"Conga"}, 0, 0, 64, -8, 0, 0, false, false},
    {{"Conga"}, 1, -30, 70, -8, 0, 0, false, false},
    {{"Timbale"}, 0, 0, 42, -10, 0, 0, false, false},
    {{"Timbale"}, 1, -20, 48, -10, 0, 0, false, false},
    {{"Agogo", "Cowbell"}, 0, 0, 30, -12, 0, 0, false, false},
    {{"Agogo", "Cowbell"}, 1, -30, 34, -12, 0, 0, false, false},
    {{"Cabasa", "Shaker"}, 0, 0, 68, -12, 0, 0, false, false},
    {{"Maracas", "Shaker"}, 0, 0, 26, -12, 0, 0, false, false},
    {{"Whistle"}, 0, 0, 72, -14, -60, 2, false, false},
    {{"Whistle"}, 0, 0, 72, -14, 0, 2, false, true},
    {{"Guiro", "Quijada"}, 0, 0, 22, -12, -60, 3, false, false},
    {{"Guiro", "Quijada"}, 0, 0, 22, -12, 0, 3, false, true},
    {{"Claves", "WoodBlock"}, 0, 0, 74, -10, 0, 0, false, false},
    {{"WoodBlock", "Claves"}, 0, 20, 78, -10, 0, 0, false, false},
    {{"WoodBlock", "Claves"}, 1, -20, 80, -10, 0, 0, false, false},
    {{"Cuica"}, 0, 30, 30, -12, -60, 4, false, false},
    {{"Cuica"}, 0, 0, 30, -12, 0, 4, false, false},
    {{"Triangle"}, 0, 0, 76, -14, -70, 5, false, false},
    {{"Triangle"}, 0, 0, 76, -14, 0, 5, false, false},
};
// Ties the key range to the number of slots, 81 - 35 + 1 = 47. It does not look at the contents of
// kKeys: a new slot also needs its row there, at the same position, since a row left out would be
// filled with null families.
static_assert(kLastKitKey - kFirstKitKey + 1 == kSlotCount);

// A style replaces the families of some keys and shifts levels and tunings.
struct KeyOverrideRow {
    Slot slot;
    // Takes the place of the key's whole family list, so any fallback has to be repeated here. The
    // pick, tuning, pan, level and the rest still come from the key's row in kKeys.
    const char* families[3];
};

// Each row names an acoustic family second, which fills the key when the bank has no electronic
// sound for it. The Dance style uses this set as its base too.
constexpr KeyOverrideRow kElectronicKeys[] = {
    {kKick2, {"E.Kick", "Kick"}},
    {kKick, {"E.Kick", "Kick"}},
    {kSideStick, {"E.Rim", "SideStick"}},
    {kSnare, {"E.Snare", "Snare"}},
    {kClap, {"E.Clap", "Clap"}},
    {kSnare2, {"E.Snare", "Snare"}},
    {kTomLow2, {"E.Tom", "Tom"}},
    {kTomLow, {"E.Tom", "Tom"}},
    {kTomMid2, {"E.Tom", "Tom"}},
    {kTomMid, {"E.Tom", "Tom"}},
    {kTomHigh2, {"E.Tom", "Tom"}},
    {kTomHigh, {"E.Tom", "Tom"}},
    {kHatClosed, {"E.HH Cl", "HH Closed"}},
    {kHatPedal, {"E.HH Cl", "HH Pedal"}},
    {kHatOpen, {"E.HH Open", "HH Open"}},
    {kCowbell, {"E.Cowbell", "Cowbell"}},
};
constexpr KeyOverrideRow kDanceKeys[] = {
    {kChina, {"NoiseHit", "China"}},
    {kVibraslap, {"Zap", "Slap", "Quijada"}},
    {kSplash, {"Rev Cym", "Splash", "Crash"}},
};
// Both snares draw on the same family, and their picks of 0 and 1 give them neighbouring brush
// sounds when there is more than one.
constexpr KeyOverrideRow kBrushKeys[] = {{kSnare, {"Brush", "Snare"}}, {kSnare2, {"Brush", "Snare"}}};
// Drops the electronic rim that the standard row would try before the rim shot.
constexpr KeyOverrideRow kJazzKeys[] = {{kSideStick, {"SideStick", "Rim Shot"}}};
// Four keys share the tabla. With variant 0 and three tablas, the second snare and both middle
// toms get sound 1 and the high tom sound 2; the row tunings of 0, -10, 10 and 50 tenths keep them
// apart in pitch.
constexpr KeyOverrideRow kWorldKeys[] = {
    {kKick2, {"Taiko", "Kick"}},        {kKick, {"Djembe", "Kick"}}, {kSnare, {"Djembe", "Snare"}},
    {kSnare2, {"Tabla", "Snare"}},      {kTomLow2, {"Udu", "Tom"}},  {kTomLow, {"FrameDrum", "Tom"}},
    {kTomMid2, {"Tabla", "Tom"}},       {kTomMid, {"Tabla", "Tom"}}, {kTomHigh2, {"FrameDrum", "Tom"}},
    {kTomHigh, {"Tabla", "Tom"}},       {kCrash, {"Gong", "Crash"}}, {kChina, {"FingerCym", "China"}},
    {kSplash, {"FingerCym", "Splash"}},
};
// The timpani cover five keys, and the tunings of the tom rows spread them from -50 to 10 tenths.
constexpr KeyOverrideRow kOrchestraKeys[] = {
    {kKick2, {"Timpani", "Kick"}}, {kKick, {"Taiko", "Kick"}},     {kTomLow2, {"Timpani", "Tom"}},
    {kTomLow, {"Timpani", "Tom"}}, {kTomMid2, {"Timpani", "Tom"}}, {kTomMid, {"Timpani", "Tom"}},
    {kCrash2, {"Gong", "Crash"}},  {kChina, {"Gong", "China"}},    {kSplash, {"Rev Cym", "Splash"}},
};
constexpr KeyOverrideRow kCinemaKeys[] = {
    {kClap, {"Explosion", "NoiseHit", "Clap"}},
    {kVibraslap, {"Applause", "Slap", "Quijada"}},
    {kRide2, {"Rev Cym", "Ride"}},
};
constexpr KeyOverrideRow kPopKeys[] = {{kClap, {"Clap", "Snap", "E.Clap"}}, {kTambourine, {"Tamb", "Shaker"}}};

// A style: its key overrides (a base set and the style's own additions), then its shifts.
struct KitStyleRow {
    KitStyle style;
    // Views of the constant arrays above, empty where a style changes nothing. Should a slot stand
    // in both sets, the one in `extra` wins because it is applied last.
    std::span<const KeyOverrideRow> base, extra;
    int tune = 0; // tenths, added to the drums below the percussion (keys 35..59)
    // Added to the percussion keys only, as BuildKit defines them; hi-hats, toms and most cymbals
    // keep their own level in every style.
    int percussionLevel = 0;
    int drumLevel = 0; // kicks and snares
    // Sends the keys marked `cymbal` to output pair C/D.
    bool roomOutputs = false;
};
constexpr KitStyleRow kStyles[] = {
    {KitStyle::Standard, {}, {}},
    {KitStyle::Room, {}, {}, 0, 0, 0, true},
    {KitStyle::Power, {}, {}, -20, 0, 8},
    {KitStyle::Rock, {}, {}, -10, 0, 6},
    {KitStyle::Pop, kPopKeys, {}, 0, 4, 2},
    {KitStyle::Brush, kBrushKeys, {}, 0, 0, -6},
    {KitStyle::Jazz, kBrushKeys, kJazzKeys, 10, 0, -8, true},
    {KitStyle::Electronic, kElectronicKeys, {}, 0, 0, 4},
    {KitStyle::Dance, kElectronicKeys, kDanceKeys, -10, 0, 8},
    {KitStyle::Percussion, {}, {}, 0, 12, -10},
    {KitStyle::Latin, {}, {}, 0, 10, -6},
    {KitStyle::World, kWorldKeys, {}, 0, 6, 0},
    {KitStyle::Orchestra, kOrchestraKeys, {}, 0, 0, 0, true},
    {KitStyle::Cinema, kOrchestraKeys, kCinemaKeys, -10, 0, 4, true},
};

// Style() indexes the table with the enum value, so row i must describe style i. The check covers
// the rows that exist; a style appended to KitStyle needs its own row here and a name list at the
// same position in KitNames.
constexpr bool InStyleOrder() {
    for (size_t i = 0; i < std::size(kStyles); ++i)
        if (kStyles[i].style != static_cast<KitStyle>(i))
            return false;
    return true;
}
static_assert(InStyleOrder());

const KitStyleRow& Style(KitStyle style) {
    return kStyles[static_cast<size_t>(style)];
}

int Clamp(int v, int lo, int hi) {
    return std::min(std::max(v, lo), hi);
}

// Pan codes of the factory kits: a key sent to output pair C/D stores its side as a code.
uint8_t PanCodeForCD(int pan) {
    // Both limits belong to the centre: the high tom at 40 and the lower middle tom at 60 are
    // centred, the crash at 34 goes left and the low tom at 66 goes right.
    if (pan < 40)
        return y5::kPanCodeLeftCD;
    if (pan > 60)
        return y5::kPanCodeRightCD;
    return y5::kPanCodeCentreCD;
}

} // namespace

// The lists are built once, on the first call, and the returned reference stays valid for the rest
// of the program.
const std::vector<std::string>& KitNames(KitStyle style) {
    static const std::vector<std::vector<std::string>> names = {
        {"Basic Kit",   "Studio Kit", "Stage Kit", "Session Kit", "Natural Kit", "Maple Kit", "Birch Kit",
         "Classic Kit", "Live Kit",   "Solid Kit", "Clean Kit",   "Open Kit",    "Pro Kit",   "Real Kit",
         "Steady Kit",  "Oak Kit",    "Ash Kit",   "Cherry Kit",  "Walnut Kit",  "Beech Kit"},
        {"Room Kit", "Big Room", "Ambient Kit", "Loft Kit", "Wide Room", "Chamber Kit", "Hall Kit", "Studio Room",
         "Live Room", "Wood Room", "Stone Room", "Attic Kit", "Cellar Kit", "Garage Room"},
        {"Power Kit", "Heavy Kit", "Big Kit", "Arena Kit", "Thunder Kit", "Huge Kit", "Titan Kit", "Giant Kit",
         "Mighty Kit", "Boom Kit", "Blast Kit", "Storm Kit"},
        {"Rock Kit", "Garage Kit", "Hard Rock", "Punk Kit", "Stadium Kit", "Grunge Kit", "Indie Kit", "Metal Kit",
         "Blues Kit", "Biker Kit", "Roadie Kit", "Loud Kit"},
        {"Pop Kit", "Radio Kit", "Chart Kit", "Soul Kit", "Funk Kit", "Bright Kit", "Motown Kit", "Hit Kit",
         "Groove Kit", "Snappy Kit", "Tight Kit", "Party Kit"},
        {"Brush Kit", "Brushes", "Soft Brush", "Ballad Kit", "Quiet Kit", "Whisper Kit", "Velvet Kit", "Sweep Kit",
         "Lounge Kit", "Coffee Kit", "Gentle Kit", "Late Kit"},
        {"Jazz Kit", "Bebop Kit", "Swing Kit", "Trio Kit", "Club Kit", "Combo Kit", "Cool Kit", "Smoky Kit", "Big Band",
         "Fusion Kit", "Blue Kit", "Ride Kit"},
        {"Electro Kit", "Synth Kit", "Analog Kit", "Digital Kit", "Machine Kit", "Beat Box", "Circuit Kit",
         "Drum Machine", "Robot Kit", "Pixel Kit", "Voltage Kit", "Chip Kit"},
        {"Dance Kit", "House Kit", "Techno Kit", "Disco Kit", "Rave Kit", "Club Beat", "Trance Kit", "Floor Kit",
         "Garage Beat", "Night Kit", "Strobe Kit", "Pulse Kit"},
        {"Hand Drums", "Hand Kit", "Percussion", "Shaker Kit", "Bongo Kit", "Cajon Kit", "Tambourine", "Clap Kit",
         "Wood Kit", "Rattle Kit", "Bell Kit", "Skin Kit"},
        {"Latin Kit", "Salsa Kit", "Samba Kit", "Conga Kit", "Timbale Kit", "Bossa Kit", "Mambo Kit", "Rumba Kit",
         "Cumbia Kit", "Carnival Kit", "Guiro Kit", "Cuban Kit"},
        {"World Kit", "Tribal Kit", "Frame Kit", "Ethnic Kit", "Village Kit", "Desert Kit", "Island Kit", "Temple Kit",
         "Market Kit", "Nomad Kit", "Caravan Kit", "Ritual Kit"},
        {"Concert Kit", "Orchestral", "Symphonic", "Timpani Kit", "Gran Cassa", "Opera Kit", "Pit Kit", "Stage Drums",
         "Marching Kit", "Anthem Kit", "Parade Kit", "Podium Kit"},
        {"Film Kit", "Epic Kit", "Trailer Kit", "Score Kit", "Cinema Kit", "Drama Kit", "Battle Kit", "Tension Kit",
         "Hero Kit", "Saga Kit", "Legend Kit", "Action Kit"},
    };
    // Every style then takes "<word> Kit" from the woods, metals and eras of drum shells: the
    // much-used styles need more names than their own list holds.
    static const std::vector<std::vector<std::string>> all = [] {
        // A word may have at most eight letters: " Kit" adds four characters, and BuildKit rejects
        // names longer than 12. "Mahogany Kit" just fits.
        static const char* const shells[] = {"Mahogany", "Poplar",  "Spruce",   "Cedar",  "Pine",    "Teak",   "Elm",
                                             "Bamboo",   "Bronze",  "Copper",   "Chrome", "Vintage", "Retro",  "Tour",
                                             "Road",     "Hickory", "Rosewood", "Ebony",  "Acrylic", "Carbon", "Nickel",
                                             "Silver",   "Golden",  "Velvet",   "Satin",  "Lacquer", "Amber",  "Pearl"};
        std::vector<std::vector<std::string>> out = names;
        // The shell names go after a style's own names, so those keep their indices. The Standard
        // list grows from 20 to 48 names.
        for (std::vector<std::string>& list : out)
            for (const char* word : shells)
                list.push_back(std::string(word) + " Kit");
        return out;
    }();
    return all.at(static_cast<size_t>(style));
}

// The same `variant` is used for every key, so it shifts the choice across the whole kit. `bank`
// narrows the library search, and `panCodes` selects how output pair C/D is stored. Throws if the
// name is too long or if a key finds no sound in any of its families.
DrumKitRecord BuildKit(KitStyle style, int bank, int variant, const std::string& name, bool panCodes,
                       const SoundLibrary& library) {
    const KitStyleRow& def = Style(style);
    DrumKitRecord kit = InitDrumKitTemplate;
    uint8_t* field = kit.Bytes(DrumKitRecord::kName);
    // Clears the template's name first, so that a shorter name leaves no old characters behind it.
    std::fill(field, field + y5::kNameFieldSize, 0);
    if (name.size() > 12)
        throw std::runtime_error("kit name longer than 12 characters: " + name);
    std::memcpy(field, name.data(), name.size());

    int acoustic = 0, electronic = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const KeyRow& row = kKeys[slot];
        const char* const* families = row.families;
        // Base first, then extra, with no early exit: the last matching row decides.
        for (std::span<const KeyOverrideRow> overrides : {def.base, def.extra})
            for (const KeyOverrideRow& o : overrides)
                if (o.slot == slot)
                    families = o.families;
        const LibraryDrumSound* sound = nullptr;
        for (int f = 0; f < 3 && families[f] != nullptr && sound == nullptr; ++f) {
            // The first family with any sound in it settles the key; later families are tried only
            // when the earlier ones come back empty.
            const std::vector<const LibraryDrumSound*> found = library.DrumCandidates(families[f], bank);
            // Wraps round the list: with four sounds and variant 3, pick 0 takes sound 3 and pick
            // 1 takes sound 0. The pointer is used after `found` is gone, so the sounds themselves
            // must outlive the returned list.
            if (!found.empty())
                sound = found[static_cast<size_t>(variant + row.pick) % found.size()];
        }
        if (sound == nullptr)
            throw std::runtime_error(std::string("no drum sound for ") + families[0]);

        const int key = kFirstKitKey + slot;
        // Tambourine, cowbell and vibraslap sit at keys 54, 56 and 58 among the cymbals but count
        // as percussion: they take the style's percussion level and are left out of its tuning.
        const bool percussion = key >= 60 || slot == kTambourine || slot == kCowbell || slot == kVibraslap;
        const bool drum = slot == kKick || slot == kKick2 || slot == kSnare || slot == kSnare2;
        DrumKeyRecord& k = kit.Key(key);
        k.Set(DrumKeyRecord::kSoundBank, sound->bank);
        k.Set(DrumKeyRecord::kSoundNumber, sound->index);
        k.Set(DrumKeyRecord::kFlags, 0);
        k.Set(DrumKeyRecord::kNoteOnEnabled, 1);
        k.Set(DrumKeyRecord::kNoteOffReceived, row.noteOff ? 1 : 0);
        const bool toCD = def.roomOutputs && row.cymbal;
        // A key for C/D is stored in one of two ways. Without pan codes the output field is 1 and
        // the pan keeps its 0..100 value; with them the output stays 0 and the pan field holds the
        // code for the side.
        k.Set(DrumKeyRecord::kOutput, toCD && !panCodes ? 1 : 0);
        k.Set(DrumKeyRecord::kPan, toCD && panCodes ? PanCodeForCD(row.pan) : row.pan);
        // Tenths of a semitone, limited to an octave either way. In a Power kit the lowest tom
        // comes to -50 - 20 = -70.
        k.Set(DrumKeyRecord::kTune, Clamp(row.tune + (percussion ? 0 : def.tune), -120, 120));
        // At most one of the two shifts applies, as no key is both percussion and a kick or snare.
        // The main kick of a Power kit gets 4 + 8 = 12.
        k.Set(DrumKeyRecord::kLevel,
              Clamp(row.level + (percussion ? def.percussionLevel : 0) + (drum ? def.drumLevel : 0), -99, 99));
        k.Set(DrumKeyRecord::kDecay, Clamp(row.decay, -99, 99));
        k.Set(DrumKeyRecord::kCutoff, 0);
        k.Set(DrumKeyRecord::kResonance, 0);
        k.Set(DrumKeyRecord::kExclusiveGroup, row.exclusive);
        if (sound->category & Bit(kDsElectronic))
            ++electronic;
        else
            ++acoustic;
    }
    // Both bits can be set at once. Fewer than eight electronic sounds leave a kit purely
    // acoustic, and the acoustic bit is missing only when all 47 keys are electronic, so the mask
    // is never zero.
    uint16_t category = 0;
    if (acoustic > 0)
        category |= kKitAcoustic;
    if (electronic >= 8)
        category |= kKitElectronic;
    kit.Set(DrumKitRecord::kInstrumentCategoryMask, category);
    return kit;
}

} // namespace soundset::factory
