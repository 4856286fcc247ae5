// A console window on the recording card, with a profile file of its own, and the ways the
// window tests drive it: clicks and typing through the driver, the card's events, the table,
// the status line and the commands the card received.
#pragma once

#include "app/WinApp.h"
#include "app/core/ResourceIds.h"
#include "card/core/TableColumns.h"
#include "clock/Clock.h"
#include "console/Console.h"
#include "winui/Driver.h"

#include "CallerIdRecordBuilder.h"
#include "FakeCard.h"
#include "app/core/ResourceIds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

class ConsoleFixture : public ::testing::Test {
public:
    enum class Open { InSetUp, ByTest };

protected:
    // clock: the virtual local time to run at (none: the real clock). Open::ByTest leaves the
    // window to OpenConsole, so that a test can write the profile first.
    explicit ConsoleFixture(std::optional<LocalTime> clock = std::nullopt,
                            Open open = Open::InSetUp)
        : m_clock(clock), m_open(open) {}

    void SetUp() override {
        Card().Reset();
        if (m_clock) {
            CClock::UseVirtual(true);
            CClock::SetVirtualLocal(*m_clock);
        }
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name) {
            c = (c == '/') ? '_' : c;
        }
        m_dir = std::filesystem::temp_directory_path() /
                ("probix-test-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        m_app.SetProfilePath(ProfilePath());
        if (m_open == Open::InSetUp) {
            OpenConsole();
        }
    }

    void TearDown() override {
        Card().JoinCardThread();
        if (m_console && m_console->IsWindowCreated()) {
            m_console->DestroyWindow();
        }
        m_console.reset();
        // A script run may have switched to virtual time on its own.
        CClock::UseVirtual(false);
        Card().Reset();
        std::filesystem::remove_all(m_dir);
    }

    static fake::FakeCard& Card() { return fake::FakeCard::Get(); }
    std::string ProfilePath() const { return (m_dir / "probix.ini").string(); }
    void WriteProfile(const std::string& text) {
        std::ofstream(ProfilePath(), std::ios::binary) << text;
    }

    // Constructed and shown modeless, set up as the modal run sets it up.
    CConsole& OpenConsole() {
        m_console = MakeConsole();
        EXPECT_TRUE(m_console->Create());
        return *m_console;
    }

    // The card's open and close, straight through the handlers.
    void OpenCard(uint32_t status = 0) {
        Card().SetOpenStatus(status);
        m_console->CardLink().OnOpenDevice();
    }
    void CloseCard(uint32_t status = 0) {
        Card().SetCloseStatus(status);
        m_console->CardLink().OnCloseDevice();
    }

    // Each delivers one event as the card would and lets the window's thread handle it.
    void Event(uint8_t type, uint16_t channel, uintptr_t value = 0) {
        Card().Deliver(MakeEventWord(type, channel), value);
        m_console->CardLink().DrainEvents();
    }
    void StringEvent(uint8_t type, uint16_t channel, const std::string& bytes) {
        Card().DeliverString(MakeEventWord(type, channel), bytes);
        m_console->CardLink().DrainEvents();
    }
    void CallerIdEvent(uint16_t channel, const std::string& number, const std::string& name,
                       const std::string& time) {
        const std::vector<uint8_t> record =
            CallerIdRecordBuilder().Number(number).Name(name).Time(time).Build();
        Card().Deliver(MakeEventWord(FXO_CALLERID, channel),
                       reinterpret_cast<uintptr_t>(record.data()));
        m_console->CardLink().DrainEvents();
    }
    // Opens the card and lets it report its channels.
    void OpenWithChannels(const std::string& channelList) {
        OpenCard();
        StringEvent(DEV_CHANNEL, 0, channelList);
    }

    // Opens the card through its button and lets it report four channels, so the rows are
    // the ones the console makes of a channel list: index 0 NULL, 1 FXS, 2 FXO, 3 FXS. The
    // card's record of calls starts empty after it.
    static constexpr int kNullRow = 0;
    static constexpr int kFxsRow = 3;
    static constexpr int kFxoRow = 2;
    void AddRows() {
        Click(IDC_OPEN);
        ASSERT_TRUE(Card().IsOpen());
        StringEvent(DEV_CHANNEL, 0, std::string("X\x05S\x02O\x03S\x02"));
        ASSERT_EQ(Rows(), 4);
        ASSERT_EQ(Cell(kFxoRow, COL_TYPE), "FXO");
        Card().ClearCalls();
    }

    CDialogDriver Driver() { return CDialogDriver(*m_console); }
    void Select(int row) {
        std::string error;
        ASSERT_TRUE(Driver().SelectRow(IDC_CHANNEL_TABLE, row, &error)) << error;
    }
    void Click(int id) {
        std::string error;
        ASSERT_TRUE(Driver().Click(id, &error)) << error;
    }
    void Type(int id, const std::string& text) {
        std::string error;
        ASSERT_TRUE(Driver().Type(id, text, &error)) << error;
    }

    std::string Cell(int row, int column) const { return m_console->View().Cell(row, column); }
    int Rows() const { return m_console->View().Rows(); }
    std::string Status() const { return m_console->View().Text(IDC_STATUS); }
    std::string Version() const { return m_console->View().Text(IDC_VERSION); }
    const std::string& Log() const { return m_console->View().LogText(); }
    bool Enabled(int id) const { return m_console->GetDlgItem(id)->IsWindowEnabled(); }
    bool CountryEnabled() const { return m_console->View().CountryEnabled(); }
    // The commands the card received.
    static std::vector<fake::DeviceCall> Commands() { return Card().Calls("control"); }

    CWinApp m_app;
    std::filesystem::path m_dir;
    std::unique_ptr<CConsole> m_console;

private:
    std::optional<LocalTime> m_clock;
    Open m_open;
};
