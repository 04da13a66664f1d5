/*
 * Creation and deletion of the shared store both happen under the count lock, so plug-in instances
 * cannot overlap them.
 */
#include "plugin/Y5Preferences.h"

CY5Preferences::~CY5Preferences() {
    Flush();
    Close();
}

bool CY5Preferences::AddReference() {
    std::lock_guard<std::mutex> lock(CountLock());
    if (count_ == 0 && !instance_) {
        auto* preferences = new CY5Preferences();
        preferences->Open(kDomain);
        instance_ = preferences;
        count_ = 1;
        return true;
    }
    ++count_;
    return instance_ != nullptr;
}

void CY5Preferences::ReleaseReference() {
    std::lock_guard<std::mutex> lock(CountLock());
    if (count_ < 1)
        return;
    // The exchange empties instance_ before the destructor runs, so a later AddReference creates a
    // new store.
    if (--count_ == 0)
        delete instance_.exchange(nullptr);
}
