// A console window on the recording fake, with a profile of its own and the virtual clock
// at 14:07:03, so that every log line starts "07:03-".
#pragma once

#include "FakeCard.h"
#include "app/WinApp.h"
#include "card/CardControls.h"
#include "console/ConsoleDlg.h"
#include "winui/Clock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// Tests act on the window through Open, Close and the event helpers, and read the result back
// through Cell, Status, Log and the like. The event helpers drain the queue before they return, so
// a check can follow on the next line.
class CardWindow : public ::testing::Test {
protected:
    // The fake card is one object shared by the tests of a process, so it is reset first. The
    // profile path and the clock are set before the dialog exists, so that its creation already
    // works with them.
    void SetUp() override {
        Card().Reset();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep test processes that run side by side out of each
        // other's directories; a leftover directory of the same name is removed next.
        m_dir = std::filesystem::temp_directory_path() /
                ("probix-card-" + std::to_string(getpid()) + "-" + info->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        m_app.SetProfilePath(ProfilePath());
        CClock::UseVirtual(true);
        CClock::SetVirtualLocal(LocalTime{2026, 12, 18, 14, 7, 3, 0});
        m_dlg = std::make_unique<CConsoleDlg>();
        // If this fails, gtest skips the test body but still calls TearDown, which is why TearDown
        // checks the window before destroying it.
        ASSERT_TRUE(m_dlg->Create());
    }

    void TearDown() override {
        // The card's thread may still be delivering events to the window, so it has to end before
        // the window is destroyed. The directory is removed last, after the dialog whose profile
        // lies in it.
        Card().JoinCardThread();
        if (m_dlg && m_dlg->IsWindowCreated()) {
            m_dlg->DestroyWindow();
        }
        m_dlg.reset();
        CClock::UseVirtual(false);
        std::filesystem::remove_all(m_dir);
    }

    static fake::FakeCard& Card() { return fake::FakeCard::Get(); }
    std::string ProfilePath() const { return (m_dir / "probix.ini").string(); }

    // The status is set before the handler runs, so that this very opening meets it; Close works
    // the same way.
    void Open(uint32_t status = 0) {
        Card().SetOpenStatus(status);
        m_dlg->OnOpenDevice();
    }
    void Close(uint32_t status = 0) {
        Card().SetCloseStatus(status);
        m_dlg->OnCloseDevice();
    }

    // Each delivers one event as the card would and lets the window's thread handle it.
    void Event(uint8_t type, uint16_t channel, uintptr_t value = 0) {
        Card().Deliver(MakeEventWord(type, channel), value);
        m_dlg->DrainEvents();
    }
    void StringEvent(uint8_t type, uint16_t channel, const std::string& bytes) {
        Card().DeliverString(MakeEventWord(type, channel), bytes);
        m_dlg->DrainEvents();
    }
    // Exactly the record's 137 bytes: a read past it is caught by the address sanitizer.
    static std::vector<uint8_t> CallerIdRecord(const std::string& number, const std::string& name,
                                               const std::string& time) {
        // The texts are copied without a length check, so each must fit its place and leave a zero
        // behind it. A number that reached CALLERID_NAME_OFFSET would lose its end to the name,
        // and too long a time would be written past the vector.
        std::vector<uint8_t> r(CALLERID_RECORD_SIZE, 0);
        std::copy(number.begin(), number.end(), r.begin());
        std::copy(name.begin(), name.end(), r.begin() + CALLERID_NAME_OFFSET);
        std::copy(time.begin(), time.end(), r.begin() + CALLERID_TIME_OFFSET);
        return r;
    }
    void CallerIdEvent(uint16_t channel, const std::string& number, const std::string& name,
                       const std::string& time) {
        // The event carries just the address of these bytes, so the record has to live through the
        // delivery.
        const std::vector<uint8_t> record = CallerIdRecord(number, name, time);
        Card().Deliver(MakeEventWord(FXO_CALLERID, channel),
                       reinterpret_cast<uintptr_t>(record.data()));
        m_dlg->DrainEvents();
    }
    // Opens the card and lets it report its channels.
    void OpenWithChannels(const std::string& channelList) {
        // The list takes two bytes for each channel, a type letter and a code: "S\x02O\x03" makes
        // two rows.
        Open();
        StringEvent(DEV_CHANNEL, 0, channelList);
    }

    std::string Cell(int row, int column) const {
        return m_dlg->m_channelList.GetItemText(row, column);
    }
    int Rows() const { return m_dlg->m_channelList.GetItemCount(); }
    std::string Status() const { return m_dlg->GetDlgItemText(IDC_STATUS); }
    std::string Version() const { return m_dlg->GetDlgItemText(IDC_VERSION); }
    const std::string& Log() const { return m_dlg->m_eventLog.GetText(); }
    bool Enabled(int id) const { return m_dlg->GetDlgItem(id)->IsWindowEnabled(); }
    bool CountryEnabled() const { return m_dlg->m_countryList.IsWindowEnabled(); }

    std::filesystem::path m_dir;
    CWinApp m_app;
    // Declared after m_app and so destroyed before it, should TearDown not have released it
    // already.
    std::unique_ptr<CConsoleDlg> m_dlg;
};
