// The Qt widgets behind the controls of a template. Each carries its control id and kind as
// properties, and raises its notifications through the dialog window it lives in.
#pragma once

#include "winui/Dialog.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSlider>
#include <QTableView>
#include <QValidator>

#include <string>
#include <vector>

namespace winui {

// A control's id and kind, in one property: each dynamic property set sends the widget an
// event, which for a whole window is felt at start-up.
inline constexpr char kControlProperty[] = "probixControl";
qint64 ControlProperty(int id, ControlKind kind);
inline constexpr char kCaptionProperty[] = "probixCaption";

bool IsControl(const QWidget* widget);
int ControlIdOf(const QWidget* widget);
ControlKind ControlKindOf(const QWidget* widget);

// Delivers a notification of control to its dialog; nothing once the window is being torn
// down.
void Raise(QWidget* control, Notify code);

// The window text of any control as the console reads it, and its setting: edits raise
// their change notification on every set, as a programmatic change does.
std::string ControlText(const QWidget* widget);
void SetControlText(QWidget* widget, const std::string& text);

class CDialogWindow : public QDialog {
    Q_OBJECT
public:
    explicit CDialogWindow(CDialog* owner);
    CDialog* Owner() const { return m_owner; }
    void Disown() { m_owner = nullptr; }
    // Gives the focus to widget the way a click or Tab would, the window activated first.
    void MoveFocus(QWidget* widget);
    void TrackFocusOf(QWidget* control); // keys of the control go to the dialog first

    void accept() override {}
    void reject() override {}
    void done(int) override {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool HandleDialogKey(QKeyEvent* event);
    CDialog* m_owner;
};

// A byte limit in the 8-bit encoding: an edit that would grow past it keeps as much of the
// insertion as fits, in whole characters, or refuses it.
class CByteLimitValidator : public QValidator {
public:
    CByteLimitValidator(QLineEdit* edit, size_t limit);
    State validate(QString& input, int& pos) const override;
    void Remember(const QString& text) { m_accepted = text; }
    void SetLimit(size_t limit) { m_limit = limit; }
    size_t Limit() const { return m_limit; }

private:
    size_t m_limit;
    QString m_accepted;
};

class CEditWidget : public QLineEdit {
public:
    explicit CEditWidget(QWidget* parent);
    void SetByteLimit(size_t bytes);
    void SetTextProgrammatically(const QString& text);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    CByteLimitValidator* m_limit = nullptr;
};

// Auto radio button: a click checks it (never unchecks) and clears the others of its group.
class CRadioWidget : public QRadioButton {
public:
    CRadioWidget(const QString& text, QWidget* parent, int group);
    int Group() const { return m_group; }

protected:
    void nextCheckState() override;

private:
    int m_group;
};

class CTrackBarWidget : public QSlider {
public:
    explicit CTrackBarWidget(QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_captured = false;
};

// The rows of a report list view, kept as the bytes the console wrote.
class CReportModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int InsertColumn(int column, const std::string& title);
    const std::string& ColumnTitle(int column) const { return m_titles[column]; }
    int InsertRow(int row, const std::string& text);
    bool SetCell(int row, int column, const std::string& text);
    bool EditCell(int row, int column, const std::function<void(std::string&, uint64_t)>& edit);
    const std::string* Cell(int row, int column) const;
    void Clear();

private:
    struct ReportCell {
        std::string text;
        uint64_t stamp;
    };
    static uint64_t NextStamp();

    std::vector<std::string> m_titles;
    std::vector<std::vector<ReportCell>> m_rows;
};

class CListViewWidget : public QTableView {
public:
    explicit CListViewWidget(QWidget* parent);
    CReportModel* Model() const { return m_model; }
    void SetExtendedStyle(uint32_t style);
    uint32_t ExtendedStyle() const { return m_style; }
    void SelectRow(int row); // -1 clears

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void updateGeometries() override;

private:
    CReportModel* m_model;
    uint32_t m_style = 0;
    bool m_pressed = false;
    bool m_doubleClick = false;
};

class CComboWidget : public QComboBox {
public:
    CComboWidget(QWidget* parent, Qt::ScrollBarPolicy listScrollBar);
    int AddString(const QString& text);       // keeps "no selection" as it was
    int AddStrings(const QStringList& texts); // the same, for a whole list at once
    void showPopup() override;

private:
    // view() builds the whole popup, so its policy waits for the first opening.
    Qt::ScrollBarPolicy m_listScrollBar;
    bool m_listReady = false;
};

} // namespace winui
