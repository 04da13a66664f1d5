// Counts the allocations made through operator new while a counter is alive. The test program
// replaces the global allocation functions (AllocationCounter.cpp).
#pragma once

#include <cstdint>

namespace y5test {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    int64_t Count() const;
};

} // namespace y5test
