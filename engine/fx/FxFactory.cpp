/*
 * Maps an effect number to a newly allocated object of the matching class. One list of numbers is
 * expanded into the cases of a switch, so the number and the class name come from the same entry
 * and cannot drift apart. The caller owns the result and deletes it through the base type, which
 * therefore needs a virtual destructor.
 */
#include "engine/fx/FxFactory.h"

// The headers that declare the 35 type classes.
#include "engine/fx/Y5fx000Dsp.h"
#include "engine/fx/Y5fx020Dsp.h"
#include "engine/fx/Y5fx023Dsp.h"
#include "engine/fx/Y5fx024Dsp.h"
#include "engine/fx/Y5fx025Dsp.h"
#include "engine/fx/Y5fx028Dsp.h"
#include "engine/fx/Y5fx029Dsp.h"
#include "engine/fx/Y5fx030Dsp.h"
#include "engine/fx/Y5fx031Dsp.h"
#include "engine/fx/Y5fx032Dsp.h"
#include "engine/fx/Y5fx033Dsp.h"
#include "engine/fx/Y5fx034Dsp.h"
#include "engine/fx/Y5fxCHRDsp.h"
#include "engine/fx/Y5fxDLYRVBDsp.h"
#include "engine/fx/Y5fxDST2Dsp.h"
#include "engine/fx/Y5fxERDsp.h"
#include "engine/fx/Y5fxFIXDLY1Dsp.h"
#include "engine/fx/Y5fxFLGDsp.h"
#include "engine/fx/Y5fxOVDDsp.h"
#include "engine/fx/Y5fxPHASERDsp.h"
#include "engine/fx/Y5fxREVDsp.h"
#include "engine/fx/Y5fxTRMDsp.h"

// Three digits each, because the text is pasted into the class name: 007 becomes CY5fx007Dsp. A
// new type needs an entry here, an included header that declares its class, and a constructor
// taking the memory and the capacity.
#define Y5_FX_ALL_TYPES(X)                                                                                             \
    X(000)                                                                                                             \
    X(001)                                                                                                             \
    X(002)                                                                                                             \
    X(003)                                                                                                             \
    X(004)                                                                                                             \
    X(005)                                                                                                             \
    X(006)                                                                                                             \
    X(007)                                                                                                             \
    X(008) X(009) X(010) X(011) X(012) X(013) X(014) X(015) X(016) X(017) X(018) X(019) X(020) X(021) X(022) X(023)    \
        X(024) X(025) X(026) X(027) X(028) X(029) X(030) X(031) X(032) X(033) X(034)

std::unique_ptr<CY5fxDsp> CreateEffectType(int32_t type, EffectMemory* memory, int64_t capacity) {
    switch (type) {
// The leading 1 keeps the number decimal. Pasted alone, 010 would be octal 8 and 008 would not
// compile; 1010 - 1000 gives 10.
#define Y5_FX_CREATE(number)                                                                                           \
    case 1##number - 1000:                                                                                             \
        return std::make_unique<CY5fx##number##Dsp>(memory, capacity);
        // A number listed twice stops the build with a duplicate case label.
        Y5_FX_ALL_TYPES(Y5_FX_CREATE)
#undef Y5_FX_CREATE
    default:
        return nullptr;
    }
}
