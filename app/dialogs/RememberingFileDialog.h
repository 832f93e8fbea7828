#pragma once
// An open or save file dialog that keeps its preset file name and filter:
// the first showing offers the preset name and the first filter; after OK the
// chosen file's full path and the chosen filter are offered next time; after
// Cancel both stay as they were.

#include <QString>
#include <QStringList>

#include <optional>

class QFileDialog;
class QWidget;

namespace qm {

class RememberingFileDialog {
public:
    enum class Kind { OpenExisting, Save };

    struct Setup {
        Kind kind = Kind::OpenExisting;
        QString title;                 // empty: the system's default title
        QString presetName;            // file name offered at the first showing
        QString filterPairs;           // "description|pattern|description|pattern..."
        QString defaultSuffix;         // added to a name typed without an extension
        bool confirmOverwrite = false; // Save: ask before an existing file is chosen
    };

    explicit RememberingFileDialog(Setup setup);

    // Shows the dialog modally; the chosen file's full path, or nullopt on Cancel.
    [[nodiscard]] std::optional<QString> show(QWidget* parent);
    // The same for a file that goes with folder: the dialog opens there,
    // offering the preset name (or the name of the last choice), unless the
    // last choice was made for this folder too; then it opens where that was.
    [[nodiscard]] std::optional<QString> show(QWidget* parent, const QString& folder);

    // Makes path the preset file name of the next showing.
    void setPresetPath(const QString& path) { presetPath_ = path; }
    [[nodiscard]] const QString& presetPath() const { return presetPath_; }
    [[nodiscard]] const QString& selectedFilter() const { return selectedFilter_; }
    [[nodiscard]] const QStringList& nameFilters() const { return nameFilters_; }

    // Turns "desc|pattern|..." into Qt name filters "desc (pattern)"; a
    // description that already ends with its pattern in brackets stays as it is.
    [[nodiscard]] static QStringList NameFiltersFromPairs(const QString& pairs);

    // Sets up a dialog as show() would, without running it.
    void configure(QFileDialog& dialog) const;

private:
    Setup setup_;
    QStringList nameFilters_;
    QString presetPath_;
    QString selectedFilter_;
    // The folder that the last choice was made for (show with a folder).
    QString choiceFolder_;
};

} // namespace qm
