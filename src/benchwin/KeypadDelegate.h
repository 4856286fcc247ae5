// Paints a telephone's keypad in its cell and dials the key clicked.
#pragma once

#include <QStyledItemDelegate>

#include <functional>

class CKeypadDelegate : public QStyledItemDelegate {
public:
    // enabled: whether the row's keypad dials now (a telephone off the hook).
    using Enabled = std::function<bool(int row)>;
    using Shown = std::function<bool(int row)>;
    using Dial = std::function<void(int row, char key)>;
    CKeypadDelegate(Shown shown, Enabled enabled, Dial dial, QObject* parent);

    // Where key i sits in a cell.
    static QRect KeyRect(const QRect& cell, int i);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    Shown m_shown;
    Enabled m_enabled;
    Dial m_dial;
};
