// The game's layout of a menu, whatever the record holds and whatever the
// texts are: every shape's box is finite, every problem reaches past an
// edge by at least one unit, and the report lines are made; nothing hangs.
// The input: the menu number, one record, then the texts, separated by NUL
// bytes, looked up by the first byte of a key (a key whose text is empty is
// missing from the file).

#include "FuzzCheck.h"

#include "format/MenuFormat.h"
#include "layout/LayoutIssue.h"
#include "layout/MenuLayout.h"
#include "layout/ShapeReport.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 + qm::kRecordSize)
        return 0;
    const int menu = data[0] % qm::kMenuCount;
    const qm::MenuScreenRecord record = qm::MenuScreenRecord::Decode(data + 1);
    std::vector<std::string> texts(1);
    for (std::size_t at = 1 + qm::kRecordSize; at < size; ++at) {
        if (data[at] == 0)
            texts.emplace_back();
        else if (texts.back().size() < 256) // the longest text a GXT file gives
            texts.back().push_back(static_cast<char>(data[at]));
    }
    const qm::LayoutTexts lookup = [&texts](const qm::TextKey& key) -> std::optional<std::string> {
        const std::string& text = texts[key.bytes[0] % texts.size()];
        if (text.empty())
            return std::nullopt;
        return text;
    };

    const qm::MenuLayout layout = qm::LayOutMenu(menu, record, lookup);
    for (const qm::DrawnShape& shape : layout.shapes) {
        FUZZ_CHECK(std::isfinite(shape.box.left) && std::isfinite(shape.box.top));
        FUZZ_CHECK(shape.box.width >= 0.0 && shape.box.height > 0.0);
        for (const qm::PlacedCharacter& c : shape.characters)
            FUZZ_CHECK(c.left >= shape.box.left - 1e-6 && c.left + c.width <= shape.box.Right() + 1e-6);
        if (shape.part != qm::ShapePart::Logo)
            FUZZ_CHECK(!qm::ShapeReportLine(menu, shape, "f.gxt").empty());
    }
    for (const qm::LayoutIssue& issue : qm::FindLayoutIssues(layout, "f.gxt")) {
        if (issue.kind == qm::LayoutIssue::Kind::LeavesScreen)
            FUZZ_CHECK(issue.units >= 1);
        FUZZ_CHECK(!qm::IssueReportLine(menu, record.header.textKey, issue).empty());
        FUZZ_CHECK(!qm::IssueSentence(issue).empty());
    }
    return 0;
}
