#pragma once
// A single-selection list box whose click event comes only from the user:
// after every mouse click on an entry (the entry already selected included)
// and after every move of the selection by keyboard. Selections made by the
// program raise nothing. The user cannot clear the selection: a press that
// hits no entry (the blank part below the last entry), a drag that started
// there or runs into it, and a press of the right or middle button leave the
// selection and the current entry as they were.

#include <QListWidget>

namespace qm {

class ListBox : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 13;

    explicit ListBox(QWidget* parent = nullptr);

    // The selected row, or -1.
    [[nodiscard]] int selectedRow() const;
    // Selects row; -1 or a row outside the list removes the selection.
    void selectRow(int row);

Q_SIGNALS:
    // The user has set the selection (mouse click on an entry or keyboard move).
    void userClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    [[nodiscard]] QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                                       const QEvent* event) const override;

private:
    // Whether the left button went down on an entry; only such a press
    // selects, and only its release is a click.
    bool pressOnEntry_ = false;
};

} // namespace qm
