// The bench window's rows: one per position of the card, with what the card showed of the port
// at the last refresh, its two meters, and the caller ID a line rings in with.
#pragma once

#include "benchwin/core/Keypad.h"
#include "benchwin/core/MeterBallistics.h"
#include "benchwin/core/RowTexts.h"

#include <vardex/bench.h>

#include <QAbstractTableModel>

#include <functional>
#include <string>
#include <utility>
#include <vector>

enum BenchColumn {
    kColNo,
    kColPort,
    kColState,
    kColControls,
    kColKeypad,
    kColNumber,
    kColName,
    kColDigits,
    kColTone,
    kColSends,
    kColReceives,
    kColListen,
    kColumnCount
};

struct BenchRow {
    vardex::PortView view;
    CMeterBallistics sent;
    CMeterBallistics received;
    std::string ringNumber = "5550100"; // FXO: the caller ID Ring in sends
    std::string ringName = "Probix";
};

class CBenchModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The meters' needle and peak, in dBm0, for the meter delegate.
    static constexpr int kLevelRole = Qt::UserRole + 1;
    static constexpr int kPeakRole = Qt::UserRole + 2;

    void SetRowCount(int rows);
    // The Listen column's tool tip: what it does, or why it cannot.
    void SetListenTip(const QString& tip) { m_listenTip = tip; }
    // Runs before the tip is read, for a window that learns the host's outputs late.
    void SetBeforeListenTip(std::function<void()> ask) { m_beforeListenTip = std::move(ask); }
    // The row whose port plays on the sound output, -1 for none; and whether there is one.
    void SetListening(int row, bool hasOutput);
    std::vector<ButtonFace> ListenFaces(int row) const;
    const BenchRow& Row(int row) const { return m_rows[static_cast<size_t>(row)]; }
    BenchRow& Row(int row) { return m_rows[static_cast<size_t>(row)]; }
    // Rows first..last changed: the view repaints them.
    void RowsChanged(int first, int last);

    // A cell as the window shows it; the title of a column; -1 for a title of none.
    std::string CellText(int row, int column) const;
    static std::string ColumnTitle(int column);
    static int ColumnOf(const std::string& title);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    std::vector<BenchRow> m_rows;
    QString m_listenTip;
    std::function<void()> m_beforeListenTip;
    int m_listening = -1;
    bool m_hasOutput = false;
};

// "-13.0 dBm0", or "silence" at the meter's floor.
std::string MeterText(double dbm0);
