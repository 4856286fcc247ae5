// A row's listen-in control: checked while its port plays. On a host without a sound output
// it is disabled, and its tool tip says why.
#pragma once

#include <QToolButton>

class CListenIn;

class CListenInButton : public QToolButton {
    Q_OBJECT
public:
    CListenInButton(CListenIn* listenIn, int channel, QWidget* parent = nullptr);

    int Channel() const { return m_channel; }

private:
    void OnClicked(bool checked);
    void OnListeningChanged(int channel);
    void OnOutputDevicesChanged(bool any);

    CListenIn* m_listenIn;
    int m_channel;
};
