// Preloaded into a Qt program by startup_bench: ends the process once its first window has
// been drawn, and writes beforehand how many shared objects it had loaded by then to the file
// named by PROBIX_FIRST_PAINT_FILE. The same for the program and its baseline.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

#include <link.h>
#include <unistd.h>

namespace {

int CountObject(dl_phdr_info* info, size_t, void* count) {
    if (info->dlpi_name != nullptr && info->dlpi_name[0] != 0) {
        ++*static_cast<int*>(count);
    }
    return 0;
}

void Exit() {
    int objects = 0;
    dl_iterate_phdr(CountObject, &objects);
    if (const char* path = std::getenv("PROBIX_FIRST_PAINT_FILE")) {
        if (FILE* out = std::fopen(path, "w")) {
            std::fprintf(out, "%d\n", objects);
            std::fclose(out);
        }
    }
    ::_exit(0);
}

class CFirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) {
            return false;
        }
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isWindow() || m_seen) {
            return false;
        }
        m_seen = true;
        // Once the window's own paint has run and been flushed: the next turn of the loop.
        QMetaObject::invokeMethod(qApp, &Exit, Qt::QueuedConnection);
        return false;
    }

private:
    bool m_seen = false;
};

void InstallFilter() {
    qApp->installEventFilter(new CFirstPaint);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallFilter)
