#pragma once
// A small INI reader and writer that behaves like the Windows profile
// functions: section and key names match case-insensitively, a write replaces
// only the value of its key and keeps every other byte of the file, a missing
// section or key is appended, values are taken as they stand. A UTF-8
// byte-order mark at the start of the file is skipped when reading and kept
// when writing. Each read and write is one pass over the text, in time linear
// in its length, with the lines taken as ranges of it.

#include <optional>
#include <string>
#include <string_view>

namespace qm {

class IniFile {
public:
    IniFile() = default;
    // Parses text (any line ends; they are kept as they are).
    explicit IniFile(std::string text);

    // The key's value, or nullopt when the section or the key is missing.
    [[nodiscard]] std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    [[nodiscard]] bool Has(std::string_view section, std::string_view key) const;
    [[nodiscard]] std::string Read(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    void Write(std::string_view section, std::string_view key, std::string_view value);

    // The file's bytes after the writes.
    [[nodiscard]] const std::string& Text() const { return text_; }

private:
    std::string text_;
};

} // namespace qm
