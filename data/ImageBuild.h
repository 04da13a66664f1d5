// What the builders and appliers of the stored images share: the host's buffer of a layout, the
// typed view of bytes handed over, and the page word rule.
#pragma once

#include <cstdint>
#include <memory>
#include <new>

#include "data/FileHeader.h"
#include "plugin/SynthMode.h"

namespace y5 {

// The host's buffer of a layout (made zeroed at its first build) with the header in place; null
// when it cannot be made. Bytes a build does not write stay zero.
template <class Layout> Layout* StartImageBuild(std::unique_ptr<Layout>& buffer, const FileHeader& header) {
    if (!buffer)
        buffer.reset(new (std::nothrow) Layout());
    if (buffer)
        header.WriteTo(buffer->bytes);
    return buffer.get();
}

template <class Layout> const Layout& LayoutAt(const void* data) {
    return *std::launder(reinterpret_cast<const Layout*>(data));
}

// A page word holds a page 1..10, or 0.
inline uint32_t StoredPage(uint32_t page) {
    return page >= kPageMain && page <= kPageGlobal ? page : 0;
}

} // namespace y5
