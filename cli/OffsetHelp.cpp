/*
 * Builds help text from the core's default offset and version table, so a change there reaches the
 * help by itself.
 */
#include "OffsetHelp.h"

#include "base/IntegerConversion.h"
#include "executable/OffsetCheck.h"
#include "format/MenuFormat.h"

#include <cstdint>

namespace qm::cli {

std::string OffsetOptionText()
{
    return "file offset of menu 0 (default " + ToDecimal(std::uint64_t{kDefaultMenuOffset}) + ")";
}

std::string KnownOffsetLines(std::size_t indent)
{
    const std::string margin(indent, ' ');
    std::string lines = margin + "Known offsets: ";
    const auto& versions = KnownVersions();
    for (std::size_t i = 0; i < versions.size(); ++i) {
        const ExecutableVersion& version = versions[i];
        // The heading already carries the first margin. With three versions, lines one and two end
        // in a comma, the third in a full stop.
        if (i > 0)
            lines += margin;
        lines += ToDecimal(std::uint64_t{version.menuOffset}) + " (" + version.name + ", " +
                 ToDecimal(version.fileSize) + " bytes)" + (i + 1 < versions.size() ? ",\n" : ".\n");
    }
    return lines;
}

} // namespace qm::cli
