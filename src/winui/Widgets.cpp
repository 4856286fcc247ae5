/*
 * Turns Qt events on a dialog's widgets into the notifications its owner expects, and moves text
 * between the widgets and the byte strings of the console. A control carries its id and kind
 * packed in one property, which has to be set before anything here asks for its kind, because the
 * casts to widget classes rest on it. A notification goes through Raise, which finds the dialog
 * window above the control and calls Dispatch on its owner. Keys take another path: the window
 * filters those of tracked controls and turns Enter, Esc and Alt+Space into dialog actions before
 * the control sees them.
 */
#include "winui/Widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStringView>

#include <algorithm>
#include <atomic>

#include "winui/TextPrefix.h"

namespace winui {

// The id passes through quint32 so that a negative one does not spread its sign over the kind in
// the upper half: kind 2 with id -1 gives 0x2FFFFFFFF.
qint64 ControlProperty(int id, ControlKind kind) {
    return (static_cast<qint64>(kind) << 32) | static_cast<qint64>(static_cast<quint32>(id));
}

// The two readers below do not test for null, and a widget without the property reads as id 0 and
// kind 0, so a widget that may not be a control is checked here first.
bool IsControl(const QWidget* widget) {
    return widget != nullptr && widget->property(kControlProperty).isValid();
}

int ControlIdOf(const QWidget* widget) {
    // The narrowing drops the kind and the signed cast brings a negative id back: 0x2FFFFFFFF
    // gives -1.
    return static_cast<int>(
        static_cast<qint32>(static_cast<quint32>(widget->property(kControlProperty).toLongLong())));
}

ControlKind ControlKindOf(const QWidget* widget) {
    return static_cast<ControlKind>(widget->property(kControlProperty).toLongLong() >> 32);
}

void Raise(QWidget* control, Notify code) {
    // The cast also gives null while the window's base destructor runs, as the object is then no
    // longer a CDialogWindow; controls that lose focus or change at that time stay silent.
    auto* window = qobject_cast<CDialogWindow*>(control->window());
    if (window == nullptr || window->Owner() == nullptr) {
        return;
    }
    window->Owner()->Dispatch(code, ControlIdOf(control));
}

// The kind alone selects the static cast, so it must match the widget's real class. Labels answer
// with the stored caption instead of the shown text, which has lost its prefix: "&Name" is shown
// as "Name" but reads back as "&Name". A kind not listed reads as empty.
std::string ControlText(const QWidget* widget) {
    switch (ControlKindOf(widget)) {
    case ControlKind::Edit:
        return ToBytes(static_cast<const QLineEdit*>(widget)->text());
    case ControlKind::DropDownList:
        return ToBytes(static_cast<const QComboBox*>(widget)->currentText());
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
        return ToBytes(static_cast<const QAbstractButton*>(widget)->text());
    case ControlKind::GroupBox:
        return ToBytes(static_cast<const QGroupBox*>(widget)->title());
    case ControlKind::StaticText:
    case ControlKind::SunkenLabel:
        return widget->property(kCaptionProperty).toByteArray().toStdString();
    default:
        return {};
    }
}

// A drop-down list can be read by ControlText but is not set here: it falls to the default and
// keeps its selection.
void SetControlText(QWidget* widget, const std::string& text) {
    const QString shown = FromBytes(text);
    switch (ControlKindOf(widget)) {
    case ControlKind::Edit:
        // Not plain setText, which would raise nothing for an equal text and would let the byte
        // limit cut a text set by code.
        static_cast<CEditWidget*>(widget)->SetTextProgrammatically(shown);
        break;
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
        static_cast<QAbstractButton*>(widget)->setText(shown);
        break;
    case ControlKind::GroupBox:
        static_cast<QGroupBox*>(widget)->setTitle(shown);
        break;
    case ControlKind::StaticText:
    case ControlKind::SunkenLabel: {
        // The caption is kept as written; the label shows it with the prefix processed.
        widget->setProperty(kCaptionProperty, QByteArray::fromStdString(text));
        // With the prefix processed, "R&&D" reaches the label as "R&D"; without, as "R&&D".
        const bool noPrefix = widget->property("probixNoPrefix").toBool();
        static_cast<QLabel*>(widget)->setText(noPrefix ? shown
                                                       : FromBytes(StripMnemonicPrefix(text)));
        break;
    }
    default:
        break;
    }
}

// The dialog window.

CDialogWindow::CDialogWindow(CDialog* owner) : m_owner(owner) {}

void CDialogWindow::MoveFocus(QWidget* widget) {
    if (!isActiveWindow()) {
        activateWindow();
        QApplication::setActiveWindow(this);
    }
    // Read after the activation, which can itself hand the focus to a widget of this window.
    QWidget* before = QApplication::focusWidget();
    widget->setFocus(Qt::MouseFocusReason);
    // Without a window system to activate the window, Qt moves no focus: the edit that had
    // it is told it lost it all the same.
    if (QApplication::focusWidget() != widget && before != widget && before != nullptr &&
        IsControl(before) && ControlKindOf(before) == ControlKind::Edit &&
        before->window() == this) {
        // Where the focus did move, focusOutEvent of the edit has already raised this, so the test
        // above keeps the dialog from hearing it twice.
        Raise(before, Notify::EnKillFocus);
    }
}

// Without the filter, a control that uses Enter or Esc itself would keep the key from the dialog.
void CDialogWindow::TrackFocusOf(QWidget* control) {
    control->installEventFilter(this);
}

// True means the key is used up, even if the dialog did nothing with it. After Disown every key is
// left to Qt. Enter is sent as a click on IDOK and Esc as one on IDCANCEL, whichever control has
// the focus.
bool CDialogWindow::HandleDialogKey(QKeyEvent* event) {
    if (m_owner == nullptr) {
        return false;
    }
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        m_owner->Dispatch(Notify::BnClicked, IDOK);
        return true;
    }
    if (key == Qt::Key_Escape) {
        m_owner->Dispatch(Notify::BnClicked, IDCANCEL);
        return true;
    }
    // Used up even when there is no system menu, so that the blank does not press or fill the
    // focused control.
    if (key == Qt::Key_Space && (event->modifiers() & Qt::AltModifier)) {
        if (m_owner->GetSystemMenu() != nullptr) {
            m_owner->ShowSystemMenu(mapToGlobal(QPoint(0, 0)));
        }
        return true;
    }
    return false;
}

void CDialogWindow::keyPressEvent(QKeyEvent* event) {
    if (HandleDialogKey(event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event); // not QDialog's: it has its own Enter and Esc
}

// Returning true stops the press before the control gets it. The matching key release is not
// filtered and still arrives there.
bool CDialogWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (HandleDialogKey(key)) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CDialogWindow::closeEvent(QCloseEvent* event) {
    // The window closes only when the dialog ends it.
    event->ignore();
    // After Disown the request is dropped and the window stays open.
    if (m_owner != nullptr) {
        m_owner->DispatchSysCommand(SC_CLOSE, 0);
    }
}

void CDialogWindow::contextMenuEvent(QContextMenuEvent* event) {
    QWidget* under = childAt(event->pos());
    // A group box merely frames part of the dialog, so its inside counts as background. Over
    // another child, such as a label, the system menu does not open.
    const bool onBackground =
        under == nullptr || (IsControl(under) && ControlKindOf(under) == ControlKind::GroupBox);
    if (m_owner != nullptr && onBackground && m_owner->GetSystemMenu() != nullptr) {
        m_owner->ShowSystemMenu(event->globalPos());
        event->accept();
        return;
    }
    event->ignore();
}

// Edits.

namespace {

// The next character boundary after index i (a surrogate pair is one character).
qsizetype NextCharEnd(const QString& s, qsizetype i) {
    // The caller keeps i below the size. Half a pair standing alone counts as one character, so
    // the walk always advances.
    if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
        return i + 2;
    }
    return i + 1;
}

// Bytes, not UTF-16 units: in UTF-8 "é" is one unit but two bytes.
size_t ByteLength(QStringView s) {
    return static_cast<size_t>(s.toLocal8Bit().size());
}

} // namespace

// Starting from the edit's present text lets a limit be put on an edit that is already longer than
// it.
CByteLimitValidator::CByteLimitValidator(QLineEdit* edit, size_t limit)
    : QValidator(edit), m_limit(limit), m_accepted(edit->text()) {}

// Finds the insertion by taking the unchanged tail and head off the new text, then keeps the part
// of it that fits. With limit 5 and old text "abcd", pasting "XYZ" after "ab" gives "abXYZcd" with
// the cursor at 5: tail 2, head 2, 4 bytes kept, so one character fits and the result is "abXcd"
// with the cursor at 3.
QValidator::State CByteLimitValidator::validate(QString& input, int& pos) const {
    const size_t length = ByteLength(input);
    // Only growth past the limit is refused: a text that code made longer can still shrink.
    if (length <= m_limit || length <= ByteLength(m_accepted)) {
        return Acceptable;
    }
    // What the edit would insert ends at the cursor: what follows it is the old text after the
    // replaced selection. A common head or tail alone cannot tell which old characters the
    // insertion replaced ("200" overtyped with "...0" shares its last character).
    const QString& old = m_accepted;
    qsizetype tail = std::clamp<qsizetype>(input.size() - pos, 0, old.size());
    // If the old text does not end that way, the cursor does not mark the end of the insertion,
    // and the longest common ending is taken instead.
    if (!old.endsWith(QStringView(input).right(tail))) {
        tail = 0;
        while (tail < old.size() && tail < input.size() &&
               old[old.size() - 1 - tail] == input[input.size() - 1 - tail]) {
            ++tail;
        }
    }
    // A tail may not begin inside a surrogate pair: two characters can share their low half, and
    // the whole character then belongs to the insertion.
    while (tail > 0 && input[input.size() - tail].isLowSurrogate()) {
        --tail;
    }
    qsizetype head = 0;
    // Keeps head and tail from overlapping in either text. Old "aa" turned into "aaa" with the
    // cursor at 1 has tail 2 and so head 0; unbounded, the head would count the same letters
    // again.
    const qsizetype headLimit = std::min(input.size() - tail, old.size() - tail);
    while (head < headLimit && old[head] == input[head]) {
        ++head;
    }
    // Likewise a head may not end between the halves of a pair.
    while (head > 0 && input[head - 1].isHighSurrogate()) {
        --head;
    }
    const QString kept = input.left(head) + input.right(tail);
    const size_t keptBytes = ByteLength(kept);
    // The old text was already too long by itself, as one set by code may be, so there is no room
    // to insert anything.
    if (keptBytes > m_limit) {
        return Invalid;
    }
    const QString inserted = input.mid(head, input.size() - head - tail);
    qsizetype fits = 0;
    size_t bytes = keptBytes;
    // Stops at the first character that does not fit, without trying later, shorter ones. In
    // UTF-8, with 2 bytes kept and limit 4, "aé" is cut to "a": the "é" would make 5.
    while (fits < inserted.size()) {
        const qsizetype next = NextCharEnd(inserted, fits);
        const size_t charBytes = ByteLength(QStringView(inserted).mid(fits, next - fits));
        if (bytes + charBytes > m_limit) {
            break;
        }
        bytes += charBytes;
        fits = next;
    }
    // Refused instead of accepted empty, as accepting would still delete the selection that the
    // insertion was to replace.
    if (fits == 0) {
        return Invalid;
    }
    input = input.left(head) + inserted.left(fits) + input.right(tail);
    pos = static_cast<int>(head + fits);
    return Acceptable;
}

CEditWidget::CEditWidget(QWidget* parent) : QLineEdit(parent) {
    // The text is remembered before the dialog is told: a handler may change this edit again, and
    // that change is validated against the remembered text.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_limit != nullptr) {
            m_limit->Remember(text);
        }
        Raise(this, Notify::EnChange);
    });
}

// The validator is made on the first call and belongs to the edit. Later calls change its limit
// and leave the present text uncut, even if it is now too long.
void CEditWidget::SetByteLimit(size_t bytes) {
    if (m_limit == nullptr) {
        m_limit = new CByteLimitValidator(this, bytes);
        setValidator(m_limit);
        return;
    }
    m_limit->SetLimit(bytes);
}

void CEditWidget::SetTextProgrammatically(const QString& text) {
    if (text == this->text()) {
        // Setting the same text is still a change to the console.
        Raise(this, Notify::EnChange);
        return;
    }
    // From here on the notification comes from textChanged, as the text is known to differ.
    if (m_limit == nullptr) {
        setText(text);
        return;
    }
    // Qt validates even a programmatic text; the limit is only for the technician.
    const size_t limit = m_limit->Limit();
    // With this limit validate accepts at its first test and leaves the text whole.
    m_limit->SetLimit(SIZE_MAX);
    setText(text);
    m_limit->SetLimit(limit);
}

void CEditWidget::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A popup, such as the edit's own context menu, borrows the focus and gives it back, so the
    // technician has not left the field.
    if (event->reason() != Qt::PopupFocusReason) {
        Raise(this, Notify::EnKillFocus);
    }
}

// Radio buttons.

CRadioWidget::CRadioWidget(const QString& text, QWidget* parent, int group)
    : QRadioButton(text, parent), m_group(group) {
    // Qt's own exclusivity spans the radio buttons of one parent, which may hold several groups
    // here, and it refuses to uncheck the checked one, which nextCheckState has to do.
    setAutoExclusive(false);
}

// Qt calls this during a click, before it emits clicked, so listeners find the group settled.
// Setting the state from code does not come through here and leaves the others as they are. A
// group reaches no further than one parent widget.
void CRadioWidget::nextCheckState() {
    setChecked(true);
    for (QObject* sibling : parentWidget()->children()) {
        // The class has no Q_OBJECT, so qobject_cast cannot tell it from other radio buttons.
        auto* radio = dynamic_cast<CRadioWidget*>(sibling);
        if (radio != nullptr && radio != this && radio->Group() == m_group) {
            radio->setChecked(false);
        }
    }
}

// Track bars.

CTrackBarWidget::CTrackBarWidget(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setTickPosition(QSlider::NoTicks);
    // Raised for a position set by code as well as for a drag, but not when the value stays the
    // same.
    connect(this, &QSlider::valueChanged, this, [this] { Raise(this, Notify::NmCustomDraw); });
}

void CTrackBarWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_captured = true;
    }
    QSlider::mousePressEvent(event);
}

// Qt handles the release first, so the dialog reads the final position. A release without a left
// press on this widget raises nothing.
void CTrackBarWidget::mouseReleaseEvent(QMouseEvent* event) {
    QSlider::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && m_captured) {
        m_captured = false;
        Raise(this, Notify::NmReleasedCapture);
    }
}

// Report list view.

int CReportModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CReportModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_titles.size());
}

QVariant CReportModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    const std::string* cell = Cell(index.row(), index.column());
    return cell != nullptr ? QVariant(FromBytes(*cell)) : QVariant();
}

QVariant CReportModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= columnCount()) {
        return {};
    }
    return FromBytes(m_titles[static_cast<size_t>(section)]);
}

// A position out of range appends: with 3 columns both -1 and 7 give 3, and the caller gets the
// position used. Each existing row receives an empty cell at the same place, or its later cells
// would slip under the wrong titles.
int CReportModel::InsertColumn(int column, const std::string& title) {
    const int count = columnCount();
    const int at = column < 0 || column > count ? count : column;
    beginInsertColumns({}, at, at);
    m_titles.insert(m_titles.begin() + at, title);
    for (auto& row : m_rows) {
        row.insert(row.begin() + at, ReportCell{{}, NextStamp()});
    }
    endInsertColumns();
    return at;
}

int CReportModel::InsertRow(int row, const std::string& text) {
    const int count = rowCount();
    const int at = row < 0 || row > count ? count : row;
    beginInsertRows({}, at, at);
    std::vector<ReportCell> cells{{text, NextStamp()}};
    // Starts at 1 because cell 0 holds the text. A row therefore has that cell even before there
    // are columns, and otherwise one for each column.
    for (size_t c = 1; c < m_titles.size(); ++c) {
        cells.push_back({{}, NextStamp()});
    }
    m_rows.insert(m_rows.begin() + at, std::move(cells));
    endInsertRows();
    return at;
}

// The stamp is renewed even for an equal text, while the view is told just of a real change and is
// spared a repaint.
bool CReportModel::SetCell(int row, int column, const std::string& text) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) {
        return false;
    }
    ReportCell& cell = m_rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
    cell.stamp = NextStamp();
    if (cell.text != text) {
        cell.text = text;
        const QModelIndex at = index(row, column);
        emit dataChanged(at, at, {Qt::DisplayRole});
    }
    return true;
}

// The callback changes the text in place and gets the present stamp, which is not renewed here. It
// must not insert or clear rows or columns, as that would move or destroy the string it holds.
// Views are told in any case, since a change is not detected.
bool CReportModel::EditCell(int row, int column,
                            const std::function<void(std::string&, uint64_t)>& edit) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) {
        return false;
    }
    ReportCell& cell = m_rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
    edit(cell.text, cell.stamp);
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at, {Qt::DisplayRole});
    return true;
}

uint64_t CReportModel::NextStamp() {
    // One count for every model, so that no cell is ever given a stamp that another had.
    static std::atomic<uint64_t> s_next{1};
    // Relaxed order is enough: the number has to be unique but publishes no other data.
    return s_next.fetch_add(1, std::memory_order_relaxed);
}

// The pointer leads into the row's storage and lasts until rows or columns are inserted or
// cleared.
const std::string* CReportModel::Cell(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0) {
        return nullptr;
    }
    const auto& cells = m_rows[static_cast<size_t>(row)];
    return static_cast<size_t>(column) < cells.size() ? &cells[static_cast<size_t>(column)].text
                                                      : nullptr;
}

// The columns stay; the reset makes attached views drop their selection.
void CReportModel::Clear() {
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

CListViewWidget::CListViewWidget(QWidget* parent)
    : QTableView(parent), m_model(new CReportModel(this)) {
    setModel(m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setShowGrid(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 3);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStretchLastSection(false);
    // The selection stays as visible without the focus as with it.
    QPalette shades = palette();
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText}) {
        shades.setColor(QPalette::Inactive, role, shades.color(QPalette::Active, role));
    }
    setPalette(shades);
}

// Replaces the whole style. Two bits act on the view and the others are merely kept for
// ExtendedStyle; 0 means no grid and selection by cell.
void CListViewWidget::SetExtendedStyle(uint32_t style) {
    m_style = style;
    setShowGrid((style & CListCtrl::LVS_EX_GRIDLINES) != 0);
    setSelectionBehavior((style & CListCtrl::LVS_EX_FULLROWSELECT) != 0
                             ? QAbstractItemView::SelectRows
                             : QAbstractItemView::SelectItems);
}

void CListViewWidget::SelectRow(int row) {
    if (row < 0 || row >= m_model->rowCount()) {
        clearSelection();
        // clearSelection leaves the current index, from which the arrow keys would go on.
        selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
        return;
    }
    const QModelIndex first = m_model->index(row, 0);
    selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    scrollTo(first);
}

void CListViewWidget::updateGeometries() {
    // Not before it is first shown, whose resize lays it out anyway: the columns a window
    // adds one by one before then would each measure every column's header again.
    if (!isVisible() && testAttribute(Qt::WA_PendingResizeEvent)) {
        return;
    }
    QTableView::updateGeometries();
}

void CListViewWidget::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton;
    if (m_pressed && !indexAt(event->position().toPoint()).isValid()) {
        clearSelection();
        selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
    }
    QTableView::mousePressEvent(event);
}

// A double click arrives as press, release, double click, release. The first release raises
// NmClick and the second is swallowed by m_doubleClick, so the dialog hears one click.
void CListViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        if (m_doubleClick) {
            m_doubleClick = false;
            return;
        }
        Raise(this, Notify::NmClick);
    }
}

void CListViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    m_doubleClick = event->button() == Qt::LeftButton;
    m_pressed = m_doubleClick;
    QTableView::mouseDoubleClickEvent(event);
}

// Drop-down list.

CComboWidget::CComboWidget(QWidget* parent, Qt::ScrollBarPolicy listScrollBar)
    : QComboBox(parent), m_listScrollBar(listScrollBar) {
    setEditable(false);
}

void CComboWidget::showPopup() {
    if (!m_listReady) {
        view()->setVerticalScrollBarPolicy(m_listScrollBar);
        m_listReady = true;
    }
    QComboBox::showPopup();
}

// Qt selects the first item added to an empty box; that is undone, so a list without a selection
// stays so.
int CComboWidget::AddString(const QString& text) {
    const int before = currentIndex();
    addItem(text);
    if (before < 0 && currentIndex() >= 0) {
        setCurrentIndex(-1);
    }
    return count() - 1;
}

// Gives the index of the last item, which is -1 if an empty list is added to an empty box.
int CComboWidget::AddStrings(const QStringList& texts) {
    const int before = currentIndex();
    addItems(texts);
    if (before < 0 && currentIndex() >= 0) {
        setCurrentIndex(-1);
    }
    return count() - 1;
}

} // namespace winui
