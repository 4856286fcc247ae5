#include "listenin/sound/SoundOutput.h"

#include <QMediaDevices>

#include <mutex>

namespace {

QtMessageHandler g_previous = nullptr;

void HoldBackNoServer(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith("PulseAudioService: pa_context_connect() failed")) {
        return;
    }
    if (g_previous != nullptr) {
        g_previous(type, context, text);
    }
}

} // namespace

void LookAtSoundDevicesOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        g_previous = qInstallMessageHandler(HoldBackNoServer);
        QMediaDevices::defaultAudioOutput();
        qInstallMessageHandler(g_previous);
    });
}

QAudioDevice DefaultSoundOutput() {
    LookAtSoundDevicesOnce();
    return QMediaDevices::defaultAudioOutput();
}
