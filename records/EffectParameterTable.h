// How the eight own parameters of each effect type (EffectParamIndex 0..7, the unit parameters
// 20..27 of the effect object) are stored in an EffectBlock's parameter bytes, and the values
// they take. Parameter i lives at byte i of its unit's eight bytes.
#pragma once

#include <array>
#include <cstdint>

// Storage kinds of a parameter byte.
enum EffectParamKind : uint8_t {
    kEffectParamSigned = 0,   // two's-complement byte
    kEffectParamUnsigned = 1, // unsigned byte
    kEffectParamSwitch = 8,   // bit 0 of the byte; bits 1..7 keep what the type default loaded
    kEffectParamWord = 9,     // 16 bits over this byte (low) and the next (high), 0..500
};

struct EffectParameterRow {
    EffectParamKind kind;
    int16_t min, max, def; // for a word: its low byte; the next row names the high byte
};

inline constexpr int32_t kEffectTableTypeCount = 35;
inline constexpr int32_t kEffectTableParamCount = 8;

namespace y5::effect_rows {
constexpr EffectParameterRow s(int16_t min, int16_t max, int16_t def) {
    return {kEffectParamSigned, min, max, def};
}
constexpr EffectParameterRow u(int16_t min, int16_t max, int16_t def) {
    return {kEffectParamUnsigned, min, max, def};
}
constexpr EffectParameterRow b(int16_t min, int16_t max, int16_t def) {
    return {kEffectParamSwitch, min, max, def};
}
constexpr EffectParameterRow w(int16_t min, int16_t max, int16_t def) {
    return {kEffectParamWord, min, max, def};
}
inline constexpr EffectParameterRow unused = u(0, 0, 0);
inline constexpr EffectParameterRow eq = s(-12, 12, 0); // an EQ gain at 0 dB, last in many types
} // namespace y5::effect_rows

// Rows by (EffectTypeId, EffectParamIndex).
inline constexpr std::array<std::array<EffectParameterRow, kEffectTableParamCount>, kEffectTableTypeCount>
    EffectParameterTable = [] {
        using namespace y5::effect_rows;
        const auto x = unused;
        return std::array<std::array<EffectParameterRow, kEffectTableParamCount>, kEffectTableTypeCount>{{
            {x, x, x, x, x, x, x, x},                                                             // 0 No Effect
            {u(0, 97, 33), x, u(0, 99, 40), u(0, 200, 55), u(0, 99, 46), x, eq, s(-12, 12, -5)},  // 1 Hall
            {u(0, 97, 26), x, u(0, 99, 40), u(0, 200, 30), u(0, 99, 46), x, eq, s(-12, 12, -3)},  // 2
            {u(0, 97, 36), x, u(0, 99, 40), u(0, 200, 120), u(0, 99, 46), x, s(-12, 12, -2), eq}, // 3
            {u(0, 47, 3), x, u(0, 99, 10), u(0, 200, 22), u(0, 99, 76), x, eq, s(-12, 12, 1)},    // 4 Room
            {u(0, 47, 13), x, u(0, 99, 30), u(0, 200, 30), u(0, 99, 76), x, s(-12, 12, 4), s(-12, 12, 2)}, // 5
            {u(0, 47, 18), x, u(0, 99, 20), u(0, 200, 20), u(0, 99, 60), x, eq, s(-12, 12, 3)},            // 6
            {u(0, 70, 7), u(0, 200, 30), x, x, x, x, eq, eq},  // 7 Early Ref 1
            {u(0, 70, 10), u(0, 200, 20), x, x, x, x, eq, eq}, // 8
            {u(0, 70, 9), u(0, 200, 10), x, x, x, x, eq, eq},  // 9
            {w(0, 255, 250), u(0, 245, 0), s(-99, 99, 50), u(0, 99, 10), w(0, 255, 4), u(0, 245, 1), eq,
             eq}, // 10 Stereo Delay
            {w(0, 255, 180), u(0, 245, 0), s(-99, 99, 80), u(0, 99, 10), w(0, 255, 104), u(0, 245, 1), eq,
             eq},                                                                              // 11 Cross Delay
            {u(0, 99, 60), u(0, 216, 9), b(0, 7, 3), x, u(0, 200, 10), x, eq, eq},             // 12 Chorus 1
            {u(0, 99, 20), u(0, 216, 79), b(0, 7, 2), x, u(0, 200, 5), x, eq, eq},             // 13
            {u(0, 99, 70), u(0, 216, 5), b(0, 7, 6), s(-99, 99, -75), u(0, 50, 0), x, eq, eq}, // 14 Flanger
            {u(0, 99, 37), u(0, 216, 6), b(0, 7, 6), s(-99, 99, 80), u(0, 50, 25), x, eq, eq}, // 15
            {u(0, 99, 60), u(0, 216, 22), b(0, 7, 0), s(-99, 99, -75), u(0, 99, 99), x, x, x}, // 16 Phaser 1
            {u(0, 99, 69), u(0, 216, 18), b(0, 7, 3), s(-99, 99, 87), u(0, 99, 99), x, x, x},  // 17
            {u(0, 99, 80), u(0, 216, 52), b(0, 7, 0), s(-99, 99, 99), x, x, eq, eq},           // 18 Tremolo 1
            {u(0, 99, 63), u(0, 216, 109), b(0, 7, 3), s(-99, 99, 0), x, x, eq, eq},           // 19
            {u(0, 2, 0), eq, x, x, u(0, 2, 1), u(0, 2, 1), eq, eq},                            // 20 Equalizer
            {u(0, 2, 0), eq, u(0, 100, 80), u(0, 100, 15), x, x, eq, eq},                      // 21 Over Drive
            {x, x, u(0, 100, 80), u(0, 100, 20), x, x, x, eq},                                 // 22 Distortion
            {s(-99, 99, 99), u(0, 9, 4), x, x, x, x, eq, eq},                                  // 23 Exciter
            {u(0, 99, 80), x, x, x, x, x, eq, eq},                                             // 24 Ensemble
            {u(0, 99, 62), x, s(-10, 10, 5), x, x, x, x, x},                                   // 25 Rotary
            {w(0, 255, 250), u(0, 245, 0), s(-99, 99, 50), u(0, 99, 10), u(0, 97, 33), x, u(0, 99, 40),
             u(0, 150, 55)}, // 26 Delay/Hall
            {w(0, 255, 250), u(0, 245, 0), s(-99, 99, 50), u(0, 99, 10), u(0, 47, 13), x, u(0, 99, 30),
             u(0, 150, 30)}, // 27 Delay/Room
            {w(0, 255, 250), u(0, 245, 0), s(-99, 99, 50), u(0, 99, 10), u(0, 30, 10), u(0, 100, 30), x,
             x}, // 28 Delay/Early Ref
            {w(0, 255, 250), u(0, 245, 0), s(-99, 99, 50), u(0, 99, 10), w(0, 255, 4), u(0, 245, 1), s(-99, 99, 50),
             u(0, 99, 10)}, // 29 Delay/Delay
            {w(0, 255, 250), u(0, 245, 0), s(-99, 99, 50), u(0, 99, 10), u(0, 99, 60), u(0, 216, 9), b(0, 7, 1),
             s(-99, 99, 0)}, // 30 Delay/Chorus
            {w(0, 255, 250), u(0, 245, 0), s(-99, 99, 50), u(0, 99, 10), u(0, 99, 70), u(0, 216, 5), b(0, 7, 4),
             s(-99, 99, -75)}, // 31 Delay/Flanger
            {w(0, 255, 250), u(0, 245, 0), s(-99, 99, 50), u(0, 99, 10), u(0, 99, 60), u(0, 216, 22), s(-99, 99, -75),
             x}, // 32 Delay/Phaser
            {w(0, 255, 250), u(0, 245, 0), s(-99, 99, 50), u(0, 99, 10), u(0, 99, 80), u(0, 216, 52), x,
             s(-99, 99, 0)}, // 33 Delay/Tremolo
            {u(0, 1, 1), u(0, 99, 49), u(0, 255, 130), u(0, 100, 100), s(-15, 15, 0), s(-15, 15, 0), u(0, 100, 35),
             x}, // 34 Compressor
        }};
    }();

// The row of (type, index); a type or index outside the table reads the No Effect row.
constexpr const EffectParameterRow& GetEffectParameterRow(int32_t type, int32_t index) {
    if (type < 0 || type >= kEffectTableTypeCount || index < 0 || index >= kEffectTableParamCount)
        return EffectParameterTable[0][0];
    return EffectParameterTable[type][index];
}

// Every word parameter is followed by the unsigned byte that holds its high part.
static_assert([] {
    for (const auto& type : EffectParameterTable)
        for (int32_t i = 0; i < kEffectTableParamCount; ++i)
            if (type[i].kind == kEffectParamWord &&
                (i + 1 >= kEffectTableParamCount || type[i + 1].kind != kEffectParamUnsigned))
                return false;
    return true;
}());
