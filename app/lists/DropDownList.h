#pragma once
// A drop-down list whose open list is at least as wide as its widest entry,
// so that no entry is cut off however narrow the closed box is. The widest
// entry is measured when the list first opens after its entries or its font
// changed, not at every opening: the key lists hold a million entries and
// more.

#include <QComboBox>
#include <QPointer>

namespace qm {

class DropDownList : public QComboBox {
    Q_OBJECT
public:
    explicit DropDownList(QWidget* parent = nullptr);

    // The width in pixels of the widest entry as the open list draws it.
    [[nodiscard]] int widestEntryWidth();

    void showPopup() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void measure();
    void forgetWidth();

    QPointer<const QAbstractItemModel> measuredModel_; // null once deleted
    QList<QMetaObject::Connection> modelWatch_;
    int widestEntry_ = -1; // -1: not measured since the last change
};

} // namespace qm
