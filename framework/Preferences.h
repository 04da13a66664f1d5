// Integer settings under one application id, kept in the text file
// ${XDG_CONFIG_HOME:-$HOME/.config}/<application id>.conf, one "Key=integer" line per setting.
// Values set here are seen at once by this object; they reach the file at Flush, Close or
// destruction, written to a temporary file that is renamed over the old one, so a reader never sees
// a half-written store. The file is outside input: a value that is not a decimal 32-bit integer
// reads as the caller's default, and a missing or read-only folder only means nothing is kept.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

class CJelPreferences {
public:
    CJelPreferences() = default;
    virtual ~CJelPreferences(); // does what Close does

    CJelPreferences(const CJelPreferences&) = delete;
    CJelPreferences& operator=(const CJelPreferences&) = delete;

    // Binds the store to the application id and reads the file. False when no file path can be
    // made from the id (an empty id, a "/" in it, or no configuration folder).
    bool Open(const char* applicationId);
    // Writes the values set since the last flush over what the file holds now, then reads it back.
    void Flush();
    void Close(); // flushes and unbinds
    bool IsOpen() const;

    int32_t GetInt(const char* key, int32_t defaultValue);
    void SetInt(const char* key, int32_t value); // ignored while closed

    // The file behind the store; empty while closed.
    std::string GetFilePath() const;

private:
    using Values = std::map<std::string, std::string>;

    Values ReadFile() const;
    bool WriteFile(const Values& values) const;

    mutable std::mutex mutex_;
    std::string path_; // empty while closed
    Values values_;    // raw text of every key, as last read or set
    Values pending_;   // keys set since the last flush
};

namespace y5 {

// Parses a decimal 32-bit integer: optional blanks, an optional sign, digits, optional blanks and
// nothing else. False for anything else, including values out of range.
bool ParseInt32(const std::string& text, int32_t* value);

} // namespace y5
