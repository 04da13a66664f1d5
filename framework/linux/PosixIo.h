// Whole transfers on POSIX file descriptors: retried after interruptions, stopped by the end of the
// file or an error. Both return the number of bytes moved.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <unistd.h>

namespace y5 {

template <typename Transfer, typename Byte> size_t TransferFully(Transfer transfer, int fd, Byte* bytes, size_t count) {
    size_t done = 0;
    while (done < count) {
        const ssize_t n = transfer(fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    return done;
}

inline size_t ReadFully(int fd, void* buffer, size_t count) {
    return TransferFully(::read, fd, static_cast<uint8_t*>(buffer), count);
}

inline size_t WriteFully(int fd, const void* buffer, size_t count) {
    return TransferFully(::write, fd, static_cast<const uint8_t*>(buffer), count);
}

} // namespace y5
