// Small platform services used across the framework and the host core: integer rectangles and
// points, byte order of 32-bit file fields, a millisecond clock, the trace hook, the allocation
// wrappers and an MD5 digest with a settable initial state.
#pragma once

#include <cstddef>
#include <cstdint>

// Top-left origin, y downwards; right and bottom lie outside the rectangle.
struct JelRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

struct JelPoint {
    int32_t x;
    int32_t y;
};

void SetRect(JelRect* r, int left, int top, int right, int bottom);
void SetPoint(JelPoint* p, int x, int y);
// The bounding rectangle of both; an empty rectangle still widens the result.
void UnionRect(JelRect* out, const JelRect* a, const JelRect* b);

// Reverses the byte order in place (big-endian file fields to host order and back).
void SwapBytes32(uint32_t* value);

// Milliseconds from the low 32 bits of a monotonic microsecond clock: the value wraps from
// 4,294,967 to 0 about every 71.6 minutes, so callers use differences of nearby values only.
uint32_t GetTickCountMs();

// Trace output of start-up code; discarded.
void TraceMessage(const char* text);

void* MemAlloc(size_t size);
void* MemRealloc(void* block, size_t size);
void MemFree(void* block);

// MD5 (RFC 1321). When initialState is given its four words replace the standard initial values;
// the padding still counts only this message's bytes. The digest is the four final words in host
// order, which on a little-endian machine is the standard 16-byte digest.
void CalcMd5(const void* data, size_t length, uint32_t digest[4], const uint32_t* initialState = nullptr);
void CalcMd5String(const char* text, uint32_t digest[4], const uint32_t* initialState = nullptr);
