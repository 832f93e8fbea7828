#include "DemoFiles.h"

#include "DemoTable.h"
#include "DemoTexts.h"
#include "GxtWriter.h"
#include "StandInExe.h"

#include <vector>

namespace qm::demo {

std::string DemoExeBytes()
{
    return StandInExeBytes(kDemoExeSize, kDemoMenuOffset, TableBytes(DemoTable()));
}

std::string DemoGxtBytes()
{
    std::vector<GxtText> texts;
    for (const auto& [key, text] : DemoTexts())
        texts.push_back({TextKey::FromName(key), GameUnitsFromUtf8(text)});
    return GxtFileBytes(texts);
}

} // namespace qm::demo
