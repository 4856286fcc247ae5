// The start-up baseline: a dialog of the console's 63 controls, of the same kinds, built with
// plain Qt widgets and nothing else, that runs until startup_bench's preloaded hook ends it
// after the first paint.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTableWidget>
#include <QTextEdit>

#include <QHeaderView>

namespace {

// Parents the widget to the dialog, which then owns and deletes it. Calls come before
// dialog.show(), which shows the children along with it.
template <class W> W* Place(QDialog& dialog, W* widget, int x, int y, int w, int h) {
    widget->setParent(&dialog);
    widget->setGeometry(x, y, w, h);
    return widget;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle("Start-up baseline");
    dialog.setFont(QFont("Verdana", 10));
    dialog.resize(700, 545);

    // The 63 controls: 1 table, 5 group boxes, 22 buttons, 6 edits, 5 radio buttons, 5 check
    // boxes, 14 labels, 3 sliders, 1 combo box and 1 text edit.
    auto* table = Place(dialog, new QTableWidget(0, 8), 10, 10, 676, 247);
    table->setHorizontalHeaderLabels(
        {"No.", "Type", "Line", "Tone", "Snd", "Rcv", "Caller", "Info"});
    table->verticalHeader()->hide();
    const char* groups[] = {"FXO", "FXS", "AUDIO", "FXS && FXO", ""};
    // Four to a row: i = 4 wraps to x = 10, y = 360. Made before the controls that overlap them,
    // so those stack on top.
    for (int i = 0; i < 5; ++i) {
        Place(dialog, new QGroupBox(groups[i]), 10 + 150 * (i % 4), 270 + 90 * (i / 4), 140, 80);
    }
    for (int i = 0; i < 22; ++i) {
        auto* button = Place(dialog, new QPushButton(QString("Button %1").arg(i)),
                             20 + 75 * (i % 8), 290 + 30 * (i / 8), 70, 24);
        button->setDefault(i == 0);
    }
    for (int i = 0; i < 6; ++i) {
        Place(dialog, new QLineEdit, 20 + 110 * i, 390, 100, 22);
    }
    // Children of the dialog, not of a group box, so all five exclude one another.
    for (int i = 0; i < 5; ++i) {
        Place(dialog, new QRadioButton(QString("Tone %1").arg(i)), 20 + 100 * i, 420, 95, 18);
    }
    for (int i = 0; i < 5; ++i) {
        Place(dialog, new QCheckBox(QString("Box %1").arg(i)), 20 + 100 * i, 442, 95, 18);
    }
    for (int i = 0; i < 7; ++i) {
        Place(dialog, new QLabel(QString("Label %1").arg(i)), 20 + 90 * i, 464, 85, 16);
        auto* sunken = Place(dialog, new QLabel("0"), 20 + 90 * i, 484, 60, 18);
        sunken->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    for (int i = 0; i < 3; ++i) {
        Place(dialog, new QSlider(Qt::Horizontal), 20 + 200 * i, 506, 190, 16);
    }
    auto* countries = Place(dialog, new QComboBox, 560, 420, 110, 22);
    countries->addItems({"USA", "China", "Germany", "Japan"});
    // Lies within the table's area; the explicit hide() keeps it hidden through dialog.show().
    Place(dialog, new QTextEdit, 10, 150, 200, 90)->hide();
    dialog.show();
    // The hook's queued exit runs from this loop, so under startup_bench exec() doesn't return.
    return app.exec();
}
