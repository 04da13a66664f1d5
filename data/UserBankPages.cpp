#include "data/UserBankPages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>

namespace y5 {

namespace {

size_t MappedSize() {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return (sizeof(UserBanks) + page - 1) / page * page;
}

} // namespace

// A memory file holding the start image, or none (-1) where the system could not make one: the
// banks are then allocations of their own that `fill` writes.
struct UserBankStart {
    int file = -1;
    void (*fill)(UserBanks&) = nullptr;
    ~UserBankStart() {
        if (file >= 0)
            close(file);
    }
};

namespace {

std::shared_ptr<UserBankStart> AcquireStart(void (*fill)(UserBanks&)) {
    static std::mutex mutex;
    static std::weak_ptr<UserBankStart> shared;
    std::lock_guard lock(mutex);
    if (auto start = shared.lock())
        return start;
    auto start = std::make_shared<UserBankStart>();
    start->fill = fill;
    const size_t size = MappedSize();
    const int file = memfd_create("y5-user-banks", MFD_CLOEXEC);
    if (file >= 0 && ftruncate(file, static_cast<off_t>(size)) == 0) {
        void* image = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
        if (image != MAP_FAILED) {
            fill(*new (image) UserBanks);
            munmap(image, size);
            start->file = file;
        }
    }
    if (start->file < 0 && file >= 0)
        close(file);
    shared = start;
    return start;
}

} // namespace

void UserBanksDeleter::operator()(UserBanks* banks) const {
    if (start && start->file >= 0)
        munmap(banks, MappedSize());
    else
        delete banks;
}

UserBanksPtr MakeStartUserBanks(void (*fill)(UserBanks&)) {
    std::shared_ptr<UserBankStart> start = AcquireStart(fill);
    if (start->file >= 0) {
        void* p = mmap(nullptr, MappedSize(), PROT_READ | PROT_WRITE, MAP_PRIVATE, start->file, 0);
        if (p != MAP_FAILED)
            return UserBanksPtr(static_cast<UserBanks*>(p), UserBanksDeleter{std::move(start)});
    }
    auto* banks = new UserBanks;
    start->fill(*banks);
    auto own = std::make_shared<UserBankStart>();
    own->fill = start->fill;
    return UserBanksPtr(banks, UserBanksDeleter{std::move(own)});
}

// Dropping the private copies of a file mapping's pages brings back the file's content.
void ResetToStart(UserBanksPtr& banks) {
    const UserBankStart& start = *banks.get_deleter().start;
    if (start.file >= 0 && madvise(banks.get(), MappedSize(), MADV_DONTNEED) == 0)
        return;
    start.fill(*banks);
}

void WriteUserBankImage(UserBanks& banks, const uint8_t* image) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    uint8_t* bytes = banks.ImageBytes(); // the start of the banks, so page aligned when mapped
    for (size_t at = 0; at < UserBanks::kImageSize; at += page) {
        const size_t n = std::min(page, UserBanks::kImageSize - at);
        if (std::memcmp(bytes + at, image + at, n) != 0)
            std::memcpy(bytes + at, image + at, n);
    }
}

} // namespace y5
