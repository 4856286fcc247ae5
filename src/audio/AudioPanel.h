// The audio panel: play, record and echo test on the selected channel's audio object, the
// built-in music, and the position slider that follows the object every second.
#pragma once

#include <vardex/vardex.h>

#include <string>

class CCardLink;
class CDialog;
class CSliderCtrl;

class CAudioPanel {
public:
    CAudioPanel(CDialog& window, CCardLink& card, CSliderCtrl& position);
    CAudioPanel(const CAudioPanel&) = delete;
    CAudioPanel& operator=(const CAudioPanel&) = delete;

    void LoadPlayFile();
    void OnBrowsePlayFile();
    void OnPlay();
    void OnPause();
    void OnStopPlay();
    void OnBrowseRecFile();
    void OnRec();
    void OnStopRec();
    void OnEchoTest();
    void OnStopTest();
    void OnMusic1();
    void OnMusic2();
    void OnPosSliderDraw();
    void OnPosSliderRelease();
    // The audio timer's tick: the slider and labels follow the selected channel's object.
    void RefreshDisplay();

    CSliderCtrl& PositionSlider() { return m_position; }
    const CSliderCtrl& PositionSlider() const { return m_position; }
    // The two path fields, as the window's exchange last left them.
    std::string& PlayPath() { return m_playPath; }
    const std::string& PlayPath() const { return m_playPath; }
    std::string& RecPath() { return m_recPath; }
    const std::string& RecPath() const { return m_recPath; }

private:
    // The selection step; nullptr when it refused (its message is shown) and also when the
    // channel's object has not been handed over yet, which is left silent.
    CVardexAudio* SelectedAudio(int* channel = nullptr);
    void SetIfChanged(int id, const std::string& text);

    CDialog& m_window;
    CCardLink& m_card;
    CSliderCtrl& m_position;
    std::string m_playPath;
    std::string m_recPath;
};
