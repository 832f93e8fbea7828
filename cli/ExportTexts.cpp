#include "ExportTexts.h"

ExportTexts::ExportTexts(qm::FileSystem& fs)
    : fs_(fs)
    , table_(fs)
{
}

void ExportTexts::Load(const std::string& path)
{
    path_ = path;
    switch (table_.Load(path)) {
    case qm::LoadOutcome::Loaded:
        return;
    case qm::LoadOutcome::Malformed:
        throw qm::FileError("\"" + path + "\" is not a GXT file: it does not begin with a TABL block whose "
                            "MAIN entry leads to a TKEY block.");
    case qm::LoadOutcome::NoText:
        break;
    }
    // The table does not say why; the file system does.
    std::string reason = "Cannot open \"" + path + "\".";
    try {
        (void)fs_.Open(path, qm::OpenMode::ReadShared);
    } catch (const qm::FileError& error) {
        reason = error.what();
    }
    throw qm::FileError("Cannot use the GXT file given with --gxt. " + reason);
}

std::string ExportTexts::TextOf(const qm::TextKey& key) const
{
    const bool ready = table_.HasIndex() && !path_.empty() && fs_.Exists(path_);
    return table_.LookupByKey(key, ready).text;
}
