/*
 * Keeps settings as key=value lines in one file under the user's configuration folder and answers
 * reads from memory. Open loads the file into values_; SetInt changes values_ and also notes the
 * key in pending_. Flush rereads the file, lays just the pending entries over it and replaces it,
 * so what another process wrote under other keys survives. Close flushes before it clears path_,
 * and an empty path_ means closed. The public methods take mutex_ themselves, while ReadFile and
 * WriteFile rely on the caller to hold it.
 */
#include "framework/Preferences.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/Files.h"
#include "framework/linux/PosixIo.h"

namespace {

// A store file far beyond any real one is read only up to this size.
constexpr size_t kMaxFileBytes = 1 << 20;

// An '=' inside a key would move the split point when the line is read back, and a line end would
// break the entry in two.
bool ValidKey(const char* key) {
    if (!key || !key[0])
        return false;
    for (const char* p = key; *p; ++p)
        if (*p == '=' || *p == '\n' || *p == '\r')
            return false;
    return true;
}

std::string Trim(const std::string& s) {
    size_t begin = 0, end = s.size();
    while (begin < end && (s[begin] == ' ' || s[begin] == '\t' || s[begin] == '\r'))
        ++begin;
    while (end > begin && (s[end - 1] == ' ' || s[end - 1] == '\t' || s[end - 1] == '\r'))
        --end;
    return s.substr(begin, end - begin);
}

// A relative XDG_CONFIG_HOME is ignored in favour of the home folder. An empty result means that
// neither is known, and makes Open fail.
std::string ConfigFolder() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome && configHome[0] == '/')
        return configHome;
    const std::string home = y5::UserHomeFolder();
    return home.empty() ? std::string() : home + "/.config";
}

} // namespace

namespace y5 {

// Takes an optional sign and decimal digits with blanks around them, nothing else. On failure
// *value is left untouched.
bool ParseInt32(const std::string& text, int32_t* value) {
    const std::string t = Trim(text);
    if (t.empty())
        return false;
    size_t i = 0;
    bool negative = false;
    if (t[0] == '+' || t[0] == '-') {
        negative = t[0] == '-';
        i = 1;
    }
    if (i == t.size())
        return false;
    int64_t v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9')
            return false;
        v = v * 10 + (t[i] - '0');
        // The limit is one above INT32_MAX so that 2147483648 can still become INT32_MIN once
        // negated. Testing after each digit also keeps v far from overflowing 64 bits.
        if (v > static_cast<int64_t>(INT32_MAX) + 1)
            return false;
    }
    if (negative)
        v = -v;
    // Stops "2147483648" without a minus sign, which the loop let through.
    if (v < INT32_MIN || v > INT32_MAX)
        return false;
    *value = static_cast<int32_t>(v);
    return true;
}

} // namespace y5

CJelPreferences::~CJelPreferences() {
    Close();
}

bool CJelPreferences::Open(const char* applicationId) {
    if (!applicationId || !applicationId[0] || std::strchr(applicationId, '/'))
        return false;
    const std::string folder = ConfigFolder();
    if (folder.empty())
        return false;
    // Close locks mutex_ itself and std::mutex is not recursive, so this comes before the lock. It
    // also saves pending changes to the file opened earlier.
    Close();
    std::lock_guard<std::mutex> lock(mutex_);
    path_ = folder + "/" + applicationId + ".conf";
    // ReadFile uses path_, so path_ is set first. A file that cannot be opened gives an empty map,
    // and Open still succeeds.
    values_ = ReadFile();
    pending_.clear();
    return true;
}

bool CJelPreferences::IsOpen() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !path_.empty();
}

std::string CJelPreferences::GetFilePath() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return path_;
}

void CJelPreferences::Flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (path_.empty())
        return;
    // Read even with nothing pending, so that Flush also brings in values written by others.
    Values merged = ReadFile();
    if (!pending_.empty()) {
        for (const auto& [key, value] : pending_)
            merged[key] = value;
        if (!WriteFile(merged)) {
            // Nothing could be kept on disk: this object still answers with its own values.
            for (const auto& [key, value] : pending_)
                values_[key] = value;
            // pending_ is kept, so the next Flush tries the same changes again.
            return;
        }
        pending_.clear();
    }
    values_ = std::move(merged);
}

void CJelPreferences::Close() {
    Flush();
    std::lock_guard<std::mutex> lock(mutex_);
    path_.clear();
    values_.clear();
    pending_.clear();
}

int32_t CJelPreferences::GetInt(const char* key, int32_t defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (path_.empty() || !ValidKey(key))
        return defaultValue;
    const auto it = values_.find(key);
    int32_t value;
    if (it == values_.end() || !y5::ParseInt32(it->second, &value))
        return defaultValue;
    return value;
}

void CJelPreferences::SetInt(const char* key, int32_t value) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (path_.empty() || !ValidKey(key))
        return;
    const std::string text = std::to_string(value);
    values_[key] = text;
    pending_[key] = text;
}

CJelPreferences::Values CJelPreferences::ReadFile() const {
    Values values;
    FILE* file = std::fopen(path_.c_str(), "rbe");
    if (!file)
        return values;
    std::string content;
    char chunk[4096];
    size_t n;
    while (content.size() < kMaxFileBytes && (n = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
        content.append(chunk, n);
    std::fclose(file);
    if (content.size() > kMaxFileBytes)
        content.resize(kMaxFileBytes);

    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos)
            end = content.size();
        const std::string line = content.substr(start, end - start);
        start = end + 1;
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = Trim(line.substr(0, equals));
        if (key.empty() || key[0] == '#' || std::memchr(key.data(), '\0', key.size()))
            continue;
        // When a key occurs twice, the later line wins.
        values[key] = Trim(line.substr(equals + 1));
    }
    return values;
}

bool CJelPreferences::WriteFile(const Values& values) const {
    const size_t slash = path_.find_last_of('/');
    if (slash == std::string::npos)
        return false;
    MakeDirectories(path_.substr(0, slash).c_str());

    std::string content;
    for (const auto& [key, value] : values)
        content += key + "=" + value + "\n";

    // A name of our own beside the file, so that another writer never shares the temporary file.
    static std::atomic<unsigned> counter{0};
    const std::string temporary =
        path_ + ".tmp." + std::to_string(getpid()) + "." + std::to_string(counter.fetch_add(1));
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // The bytes are synced before the rename, so path_ names either the old file or a complete new
    // one.
    bool ok = y5::WriteFully(fd, content.data(), content.size()) == content.size();
    ok = ok && fsync(fd) == 0;
    // close stands before ok in the condition so that it runs even after a failed write.
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(temporary.c_str(), path_.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}
