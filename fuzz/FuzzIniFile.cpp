// The INI reader and writer: a write changes the value of its own key, or
// adds lines, and leaves every other byte of the file as it was.
//
// Input: file text, then section, key and value, separated by NUL bytes.

#include "FuzzCheck.h"

#include "format/IniFile.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string> SplitAtNul(std::string_view input, std::size_t parts)
{
    std::vector<std::string> out;
    while (out.size() + 1 < parts) {
        const std::size_t nul = input.find('\0');
        if (nul == std::string_view::npos)
            break;
        out.emplace_back(input.substr(0, nul));
        input.remove_prefix(nul + 1);
    }
    out.emplace_back(input);
    out.resize(parts);
    return out;
}

// A section or key name that reads back the way it is written.
bool PlainName(const std::string& name)
{
    if (name.empty() || name.front() == ' ' || name.front() == '\t' || name.back() == ' ' || name.back() == '\t')
        return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || c == '[' || c == ']' || c == '=' || c == ';')
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string> parts = SplitAtNul(std::string_view(reinterpret_cast<const char*>(data), size), 4);
    const std::string& original = parts[0];
    const std::string& section = parts[1];
    const std::string& key = parts[2];
    const std::string& value = parts[3];

    qm::IniFile ini(original);
    const bool had = ini.Has(section, key);
    (void)ini.Read(section, key, "default");
    ini.Write(section, key, value);
    const std::string& written = ini.Text();

    // The bytes that differ form one stretch; before a write of an existing
    // key it lies within one line, otherwise the write only inserted.
    std::size_t prefix = 0;
    while (prefix < original.size() && prefix < written.size() && original[prefix] == written[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < original.size() - prefix && suffix < written.size() - prefix &&
           original[original.size() - 1 - suffix] == written[written.size() - 1 - suffix])
        ++suffix;
    const std::string removed = original.substr(prefix, original.size() - prefix - suffix);
    if (had)
        FUZZ_CHECK(removed.find_first_of("\r\n") == std::string::npos);
    else
        FUZZ_CHECK(removed.empty());

    if (PlainName(section) && PlainName(key)) {
        FUZZ_CHECK(ini.Has(section, key));
        // A value is one line: it reads back up to its first line break.
        const std::string oneLine = value.substr(0, value.find_first_of("\r\n"));
        FUZZ_CHECK(ini.Read(section, key, "default") == oneLine);
        // Writing the same value again changes nothing.
        const std::string before = written;
        ini.Write(section, key, value);
        FUZZ_CHECK(ini.Text() == before);
    }
    return 0;
}
