#pragma once
// A small INI reader and writer that behaves like the Windows profile
// functions: section and key names match case-insensitively, a write replaces
// only the value of its key and keeps every other byte of the file, a missing
// section or key is appended, values are taken as they stand.

#include <string>
#include <string_view>
#include <vector>

namespace qm {

class IniFile {
public:
    IniFile() = default;
    // Parses text (any line ends; they are kept as they are).
    explicit IniFile(std::string text);

    [[nodiscard]] bool Has(std::string_view section, std::string_view key) const;
    [[nodiscard]] std::string Read(std::string_view section, std::string_view key,
                                   std::string_view defaultValue) const;
    void Write(std::string_view section, std::string_view key, std::string_view value);

    // The file's bytes after the writes.
    [[nodiscard]] const std::string& Text() const { return text_; }

private:
    std::string text_;
};

} // namespace qm
