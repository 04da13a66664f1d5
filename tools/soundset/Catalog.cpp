#include <stdexcept>

#include "tools/soundset/Catalog.h"

namespace soundset {

int SoundSetPlan::Source(const std::string& id) const {
    for (size_t i = 0; i < sources.size(); ++i)
        if (sources[i].id == id)
            return static_cast<int>(i);
    throw std::runtime_error("unknown source " + id);
}

SoundSetPlan BuildPlan() {
    SoundSetPlan plan;
    AddMultisounds(plan);
    AddDrumSounds(plan);
    return plan;
}

} // namespace soundset
