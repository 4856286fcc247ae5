/*
 * Builds a template sized to the message and runs it as a modal dialog over the active one. The
 * text is measured in pixels, turned into dialog units, and the button is placed below it. The
 * text control must be pushed first, because AfxMessageBox sets its caption through controls[0].
 */
#include "winui/Dialog.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QStringList>

#include <algorithm>

namespace {

constexpr const char* kFontFamily = "Verdana";
constexpr int kFontPoints = 10;

// Sizes the box to its text, in the dialog units of its own font.
DialogTemplate MessageBoxTemplate(const std::string& text) {
    QFont font(QString::fromLatin1(kFontFamily));
    // Points to pixels at 96 per inch, rounded to nearest: (960 + 36) / 72 = 13.
    font.setPixelSize((kFontPoints * 96 + 36) / 72);
    const QFontMetrics metrics(font);
    const int avg = AverageCharWidth(metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")));
    const QStringList lines = FromBytes(text).split(QLatin1Char('\n'));
    int widest = 0;
    for (const QString& line : lines) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    // Rounded up, plus 4 units to spare, so the widest line fits: 100 pixels at an average of 7
    // give 58 + 4 = 62. The divisor is kept from being 0.
    const int textCx = (widest * 4 + avg - 1) / std::max(avg, 1) + 4;
    // A line is 8 units high. An empty text still splits into one line, giving 10.
    const int textCy = static_cast<int>(lines.size()) * 8 + 2;
    // Leaves 10 units on each side; the minimum of 90 keeps room around the 50-unit button.
    const int cx = std::max(textCx + 20, 90);
    const int buttonY = 10 + textCy + 8;
    DialogTemplate t{IDD_MESSAGE_BOX,
                     nullptr,
                     cx,
                     buttonY + 14 + 7,
                     kFontFamily,
                     kFontPoints,
                     DialogSysMenu | DialogModalFrame,
                     {}};
    t.controls.push_back({ControlKind::StaticText, IDC_MESSAGE_TEXT, nullptr, 10, 10, textCx,
                          textCy, StyleNoPrefix});
    t.controls.push_back({ControlKind::DefPushButton, IDOK, "OK", (cx - 50) / 2, buttonY, 50, 14,
                          StyleGroup | StyleTabStop});
    return t;
}

} // namespace

int AfxMessageBox(const std::string& text) {
    // The template points into these, so they outlive the dialog.
    std::string title = ToBytes(QCoreApplication::applicationName());
    if (title.empty()) {
        title = "Probix";
    }
    DialogTemplate t = MessageBoxTemplate(text);
    t.title = title.c_str();
    t.controls[0].caption = text.c_str();
    CDialog box(t, CDialog::ActiveDialog());
    box.DoModal();
    // A box with only OK answers OK however it was closed.
    return IDOK;
}
