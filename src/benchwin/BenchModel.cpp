#include "benchwin/BenchModel.h"

#include "winui/Bytes.h"

#include <cstdio>

namespace {

// Indexed by column, so the order must follow the kCol constants and kToolTips; ColumnOf also
// searches these exact strings.
const char* const kTitles[kColumnCount] = {
    "No.",         "Port",   "State", "Controls", "Keypad",   "Caller number",
    "Caller name", "Digits", "Tone",  "Sends",    "Receives", "Listen",
};

const char* const kToolTips[kColumnCount] = {
    "The channel number, as the console's table shows it",
    "What stands at the position: a telephone (FXS) or an exchange line (FXO)",
    "The telephone's hook and bell, or the line's state, as the cadence goes",
    "The telephone's hook, flash and voice; the exchange's ring, stop and readiness",
    "Dials DTMF on a telephone that is off the hook",
    "Telephone: the caller ID it decoded last. Line: the number Ring in sends (double-click "
    "to edit)",
    "Telephone: the caller's name it decoded last. Line: the name Ring in sends (double-click "
    "to edit)",
    "The DTMF digits the port heard: since the telephone's off-hook, since the line's seizure",
    "Telephone: the tone it recognises. Line: the tone the card recognises on it",
    "What the port sends to the card, in dBm0, with its peak",
    "What the port receives from the card, in dBm0, with its peak",
    "Plays what the port hears on this computer's sound output",
};

bool IsLine(const BenchRow& row) {
    return row.view.kind == vardex::PortKind::Fxo;
}

} // namespace

std::string MeterText(double dbm0) {
    // The floor itself already counts as silence; above it one decimal is kept, so -12.34 reads
    // "-12.3 dBm0".
    if (dbm0 <= kMeterFloorDbm0) {
        return "silence";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f dBm0", dbm0);
    return text;
}

void CBenchModel::SetRowCount(int rows) {
    beginResetModel();
    // Every row starts afresh, even when the count is unchanged: typed ring numbers and names and
    // the meter states are dropped. A negative count gives an empty table.
    m_rows.assign(static_cast<size_t>(std::max(rows, 0)), BenchRow{});
    endResetModel();
}

void CBenchModel::SetListening(int row, bool hasOutput) {
    m_listening = row;
    m_hasOutput = hasOutput;
    // All rows are repainted, since the row that was listening before changes its button too and
    // m_hasOutput affects each row's faces. With no rows the range is 0 to -1, which RowsChanged
    // ignores.
    RowsChanged(0, rowCount() - 1);
}

std::vector<ButtonFace> CBenchModel::ListenFaces(int row) const {
    return ListenButtons(Row(row).view, m_hasOutput, row == m_listening);
}

// Both ends are inclusive and whole rows are announced, from the first column to the last.
void CBenchModel::RowsChanged(int first, int last) {
    if (first > last || m_rows.empty()) {
        return;
    }
    emit dataChanged(index(first, 0), index(last, kColumnCount - 1));
}

std::string CBenchModel::ColumnTitle(int column) {
    return column >= 0 && column < kColumnCount ? kTitles[column] : "";
}

int CBenchModel::ColumnOf(const std::string& title) {
    for (int c = 0; c < kColumnCount; ++c) {
        if (title == kTitles[c]) {
            return c;
        }
    }
    // Titles must match exactly, case included; -1 means no such column.
    return -1;
}

std::string CBenchModel::CellText(int row, int column) const {
    const BenchRow& r = Row(row);
    const bool port = r.view.kind != vardex::PortKind::None;
    std::string text;
    switch (column) {
    case kColNo:
        return std::to_string(row + 1);
    case kColPort:
        return PortText(r.view.kind);
    case kColState:
        return StateText(r.view);
    case kColControls:
        // Captions are joined with a bar between them, so two faces A and B give "A | B".
        for (const ButtonFace& face : RowButtons(r.view)) {
            text += (text.empty() ? "" : " | ") + face.caption;
        }
        return text;
    case kColKeypad:
        return r.view.kind == vardex::PortKind::Fxs ? kKeypadKeys : "";
    case kColNumber:
        // A line shows the number it will send, held in the row and editable; a telephone shows
        // the one it decoded, taken from the view. The name column works the same way.
        return IsLine(r) ? r.ringNumber : r.view.callerNumber;
    case kColName:
        return IsLine(r) ? r.ringName : r.view.callerName;
    case kColDigits:
        return r.view.heardDigits;
    case kColTone:
        return r.view.tone;
    case kColSends:
        return port ? MeterText(r.sent.Level()) : "";
    case kColReceives:
        return port ? MeterText(r.received.Level()) : "";
    case kColListen:
        // Takes the first face without a check, so ListenButtons must return at least one for a
        // row that has a port.
        return port ? ListenFaces(row).front().caption : "";
    default:
        return "";
    }
}

int CBenchModel::rowCount(const QModelIndex& parent) const {
    // Qt asks with a valid parent for a cell's children; a flat table must answer 0 or it would
    // look like a tree.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CBenchModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant CBenchModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const BenchRow& r = Row(index.row());
    const int column = index.column();
    const bool meter = column == kColSends || column == kColReceives;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // The delegates paint the buttons, the keypad and the meters themselves.
        if (column == kColControls || column == kColKeypad || column == kColListen) {
            return {};
        }
        return FromBytes(CellText(index.row(), column));
    case kLevelRole:
    case kPeakRole:
        if (!meter || r.view.kind == vardex::PortKind::None) {
            return {};
        }
        {
            const CMeterBallistics& m = column == kColSends ? r.sent : r.received;
            return role == kLevelRole ? m.Level() : m.Peak();
        }
    case Qt::ToolTipRole:
        if (column == kColListen && r.view.kind != vardex::PortKind::None) {
            if (m_beforeListenTip) {
                m_beforeListenTip();
            }
            return m_listenTip;
        }
        return {};
    case Qt::TextAlignmentRole:
        return column == kColNo ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
        return {};
    }
}

QVariant CBenchModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return QString::fromLatin1(kTitles[section]);
    }
    if (role == Qt::ToolTipRole) {
        return QString::fromLatin1(kToolTips[section]);
    }
    return {};
}

Qt::ItemFlags CBenchModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Only a line's number and name can be edited, because a telephone's are what it decoded. The
    // validity test comes first so that Row is never asked for an invalid index.
    if (index.isValid() && (index.column() == kColNumber || index.column() == kColName) &&
        IsLine(Row(index.row()))) {
        f |= Qt::ItemIsEditable;
    }
    return f;
}

bool CBenchModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Reusing flags() keeps one rule for what is editable, and it also turns away invalid indexes
    // before Row is called.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) {
        return false;
    }
    // The text is cut after conversion to bytes, so the limit counts bytes and not characters: a
    // 70-byte entry keeps its first 63.
    BenchRow& r = Row(index.row());
    // The caller-ID record holds at most 63 bytes of each.
    std::string text = ToBytes(value.toString()).substr(0, 63);
    (index.column() == kColNumber ? r.ringNumber : r.ringName) = std::move(text);
    // Announces the stored text, so the view shows the shortened form if it was cut.
    emit dataChanged(index, index);
    return true;
}
