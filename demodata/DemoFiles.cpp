/*
 * Builds each demo file in memory: the executable is filler around the encoded menu table, and
 * both GXT files go through one shared conversion of key and text pairs.
 */
#include "DemoFiles.h"

#include "DemoGermanTexts.h"
#include "DemoTable.h"
#include "DemoTexts.h"
#include "GxtWriter.h"
#include "StandInExe.h"

#include <string>
#include <utility>
#include <vector>

namespace qm::demo {

std::string DemoExeBytes()
{
    return StandInExeBytes(kDemoExeSize, kDemoMenuOffset, TableBytes(DemoTable()));
}

namespace {

// Keeps the given order; both text lists arrive sorted by key name.
std::string GxtBytesOf(const std::vector<std::pair<std::string, std::string>>& keysAndTexts)
{
    std::vector<GxtText> texts;
    texts.reserve(keysAndTexts.size());
    for (const auto& [key, text] : keysAndTexts)
        texts.push_back({TextKey::FromName(key), GameUnitsFromUtf8(text)});
    return GxtFileBytes(texts);
}

} // namespace

std::string DemoGxtBytes()
{
    return GxtBytesOf(DemoTexts());
}

std::string DemoGermanGxtBytes()
{
    return GxtBytesOf(DemoGermanTexts());
}

} // namespace qm::demo
