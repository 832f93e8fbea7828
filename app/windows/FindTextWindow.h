#pragma once
// Edit > Find Text: a small tool window of the main window that finds a key
// by the words of its text or its name. Typing filters the list at once;
// Up and Down move in it from the search field; Enter or a double-click
// picks the row (the window tells whoever connects picked()); Escape closes
// the window. The editor's index (EditorState::TextSearch) does the finding.

#include <QWidget>

#include <cstdint>

class QLabel;
class QLineEdit;

namespace qm {

class EditorState;
class FoundTextModel;
class TextSearchIndex;
class UniformListView;

class FindTextWindow : public QWidget {
    Q_OBJECT
public:
    // state is searched and read, never changed here.
    FindTextWindow(EditorState& state, QWidget* parent);

    // Ctrl+F: the index is made when there is none for the key index loaded
    // now (FileError when a read fails), then the window is shown, beside
    // window the first time, and the search field takes the focus with its
    // text selected.
    void open(const QWidget* window);
    // After every command of the main window: the window is usable while
    // available (as the Add button is), and a key index loaded anew is
    // searched again with the words in the field, its index made first
    // while the window is shown (FileError when a read fails).
    void follow(bool available);
    // Where a picked key goes, for the line under the list.
    void setTarget(const QString& what);

    [[nodiscard]] QLineEdit* field() const { return field_; }
    [[nodiscard]] UniformListView* list() const { return list_; }
    [[nodiscard]] FoundTextModel* model() const { return model_; }
    [[nodiscard]] QString status() const;

Q_SIGNALS:
    // Row picked: entry is its position in the key index.
    void picked(int entry);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Takes the editor's index for the key index loaded now, making it when needed.
    void takeIndex();
    void forgetIndex();
    void search();
    void pickCurrent();
    void updateStatus();
    void placeBeside(const QWidget* window);

    EditorState& state_;
    QLineEdit* field_ = nullptr;
    UniformListView* list_ = nullptr;
    QLabel* status_ = nullptr;
    FoundTextModel* model_ = nullptr;
    QString target_;
    const TextSearchIndex* index_ = nullptr; // the editor's, for generation_
    std::uint64_t generation_ = 0;
    bool tried_ = false; // an index was asked for generation_ (made, cancelled or failed)
    bool placed_ = false;
};

} // namespace qm
