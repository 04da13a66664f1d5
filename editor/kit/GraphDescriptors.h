// The constant records of the envelope graph, the filter graph and the zone bar, the point record
// the graphs exchange with their panels, and their kind codes. Positions are layout pixels
// relative to the owner; the owner's factory adds its origin and fills the bitmap pointers.
//
// Pure data: no framework, X11 or Cairo.
#pragma once

#include <cstdint>

#include "editor/kit/ControlDescriptors.h"

class CJelBmp;

constexpr uint32_t kKindEnvelopeGraph = MakeControlKind("enve");
constexpr uint32_t kKindBaseEnvelopeGraph = MakeControlKind("baen"); // the shared pitch-envelope graph
constexpr uint32_t kKindFilterGraph = MakeControlKind("figr");
constexpr uint32_t kKindZoneBar = MakeControlKind("zoba");

// One point of a graph: its number in its set, its vertical value and its horizontal value (for an
// envelope the length of the segment that ends at the point; point 0's time is never shown).
struct GraphPoint {
    int32_t index = 0;
    int32_t level = 0;
    int32_t time = 0;
};

// A graph's label strip: a bitmap of cells drawn beside the last point of its set (the envelope
// graph) or under its handle (the filter graph).
struct GraphLabel {
    int32_t cellWidth = 0;  // 0: the bitmap's width
    int32_t cellHeight = 0; // 0: the bitmap's height / 128
    CJelBmp* bitmap = nullptr;
    int32_t offsetX = 0, offsetY = 0;
    int32_t cellCount = 0; // cell sizes come from the bitmap only when >= 1
};

// The envelope graph's record; the filter graph reads the same layout.
struct EnvelopeGraphDescriptor {
    int32_t x = 0, y = 0;              // the graph area; the control reaches 8 pixels further round it
    int32_t width = 250, height = 100; // both >= 1
    CJelBmp* backgroundBitmap = nullptr;
    int32_t backgroundX = 0, backgroundY = 0; // the graph area's place in the background
    int32_t pointCount = 0;                   // main set: >= 2 (envelope), >= 1 (filter)
    int32_t subPointCount = 0;                // second set, drawn in the sub colours
    int32_t handleSize = 5;                   // square handle edge
    int32_t subHandleSize = 5;
    int32_t min = 0, max = 127; // max divides every pixel mapping (0 maps everything to the origin)
    float unusedScale = 1.0f;
    float dragResolution = 10.0f; // accumulator units per value step
    int32_t keyTimeStepFlag = 1;  // the arrows change the time by 2 - flag
    uint8_t subHandlesShown = 0;
    uint8_t subLineShown = 0;
    uint8_t firstPointFixedA = 0;
    int32_t firstPointFixedB = 0; // only its lowest byte is a flag
    int32_t fixedPoint1 = -1;     // no handle; -1 none
    int32_t fixedPoint2 = -1;
    uint32_t lineColor = 0xFF000000; // also the fixed main points
    uint32_t selectedFill = 0xFF000000;
    uint32_t selectedStroke = 0xFF000000;
    uint32_t handleFill = 0xFF000000;
    uint32_t handleStroke = 0xFF000000;
    uint32_t subLineColor = 0xFF000000;      // also the fixed sub points; the filter graph's sub curve
    uint32_t selectedSubFill = 0xFF000000;   // read by the filter graph only
    uint32_t selectedSubStroke = 0xFF000000; // read by the filter graph only
    uint32_t subHandleFill = 0xFF000000;
    uint32_t subHandleStroke = 0xFF000000;
    GraphLabel mainLabel;
    GraphLabel subLabel;
};
using FilterGraphDescriptor = EnvelopeGraphDescriptor;

struct ZoneBarDescriptor {
    int32_t x = 0, y = 0;
    int32_t width = 0, height = 0;           // 0: the bar bitmap's size
    int32_t barX = 0, barY = 0;              // source in the bar bitmap
    CJelBmp* barBitmap = nullptr;            // required
    int32_t meterX = 12, meterY = 60;        // inside the control
    int32_t meterWidth = 0, meterHeight = 0; // 0: the meter bitmap's size
    CJelBmp* meterBitmap = nullptr;          // required
    int32_t bottomBoxX = 204, bottomBoxY = 8;
    int32_t topBoxX = 308, topBoxY = 8;
    int32_t cellWidth = 0;             // 0: the glyph bitmap's width (kept, not drawn with)
    int32_t cellHeight = 0;            // 0: the glyph bitmap's height / 128; the value texts' font size
    CJelBmp* glyphBitmap = nullptr;    // required
    uint32_t markInside = 0xFF003983;  // a note mark inside the zone
    uint32_t markOutside = 0xFFDB0330; // and outside it
    int32_t min = 0, max = 127;
    float dragResolution = 10.0f; // accumulator units per value of a bar drag (10.0 in every table)
    int32_t textMode = 0;         // 0 numbers ("Off" for 0, else "%03d"), 1 note names
};

// What a zone bar reports and what its owner may pass to SetText: {end 0 bottom / 1 top, value}.
struct ZoneBarReport {
    int32_t end = 0;
    int32_t value = 0;
};
