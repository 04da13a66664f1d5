// Ranges and defaults of the timbre and track parameters, by TimbreParamId. Only the columns the
// resets read are filled (byte offsets 0): the timbre setters own the fields.
// Stand-in: the timbre parameter table is to carry this descriptor table itself; when it does,
// this header goes.
#pragma once

#include "params/ParameterDescriptor.h"
#include "params/TimbreParamTable.h"

inline constexpr ParameterDescriptor TimbreParameterDescriptorTable[kTimbreParamCount] = {
    {1, 0, 0, 0, 0, 0, 99, 80},   {1, 0, 0, 0, 0, 0, 100, 50},  {1, 0, 0, 0, 0, 0, 8, 1},
    {1, 0, 0, 0, 0, 0, 8, 2},     {5, 0, 0, 0, 0, 0, 1, 0},     {5, 0, 0, 0, 0, 0, 1, 0},
    {5, 0, 0, 0, 0, 0, 1, 0},     {1, 0, 0, 0, 0, 0, 127, 127}, {1, 0, 0, 0, 0, 0, 127, 0},
    {1, 0, 0, 0, 0, 1, 127, 127}, {1, 0, 0, 0, 0, 1, 127, 0},   {5, 0, 0, 0, 0, 0, 15, 0},
    {5, 0, 0, 0, 0, 0, 1, 1},     {5, 0, 0, 0, 0, 0, 1, 1},     {5, 0, 0, 0, 0, 0, 1, 1},
    {5, 0, 0, 0, 0, 0, 1, 1},     {0, 0, 0, 0, 0, -24, 24, 0},  {0, 0, 0, 0, 0, -50, 50, 0},
    {0, 0, 0, 0, 0, -50, 50, 0},  {0, 0, 0, 0, 0, -50, 50, 0},  {0, 0, 0, 0, 0, -50, 50, 0},
    {0, 0, 0, 0, 0, -50, 50, 0},  {0, 0, 0, 0, 0, -50, 50, 0},  {0, 0, 0, 0, 0, -50, 50, 0},
    {0, 0, 0, 0, 0, -50, 50, 0},  {0, 0, 0, 0, 0, -50, 50, 0},  {1, 0, 0, 0, 0, 0, 99, 0},
    {1, 0, 0, 0, 0, 0, 99, 0},
};
