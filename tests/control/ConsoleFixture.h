// A console window on the recording card, with a profile of its own and the local clock at
// 09:05 on 3 July, for the line action and cadence tests.
#pragma once

#include "app/WinApp.h"
#include "console/ConsoleDlg.h"
#include "winui/Clock.h"
#include "winui/Driver.h"

#include "FakeCard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace control_test {

// The rows the tests select from: index 0 NULL, 1 FXS, 2 FXO, 3 FXS.
inline constexpr int kNullRow = 0;
inline constexpr int kFxsRow = 3;
inline constexpr int kFxoRow = 2;

class ConsoleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        fake::FakeCard::Get().Reset();
        CClock::UseVirtual(true);
        LocalTime t;
        t.year = 2026;
        t.month = 7;
        t.day = 3;
        t.hour = 9;
        t.minute = 5;
        t.second = 30;
        CClock::SetVirtualLocal(t);

        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        m_dir = std::filesystem::temp_directory_path() /
                ("probix-control-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        m_app.SetProfilePath((m_dir / "probix.ini").string());

        m_console = std::make_unique<CConsoleDlg>();
        ASSERT_TRUE(m_console->Create());
        fake::FakeCard::Get().ClearCalls();
    }

    void TearDown() override {
        if (m_console && m_console->IsWindowCreated()) {
            m_console->DestroyWindow();
        }
        m_console.reset();
        CClock::UseVirtual(false);
        fake::FakeCard::Get().Reset();
        std::filesystem::remove_all(m_dir);
    }

    // Opens the card and lets it report its channels, so the rows are the ones the console
    // makes of a channel list: index 0 NULL, 1 FXS, 2 FXO, 3 FXS.
    void AddRows() {
        Click(IDC_OPEN);
        ASSERT_TRUE(fake::FakeCard::Get().IsOpen());
        fake::FakeCard::Get().DeliverString(MakeEventWord(DEV_CHANNEL, 0),
                                            std::string("X\x05S\x02O\x03S\x02"));
        m_console->DrainEvents();
        ASSERT_EQ(m_console->m_channelList.GetItemCount(), 4);
        ASSERT_EQ(m_console->m_channelList.GetItemText(kFxoRow, 1), "FXO");
        fake::FakeCard::Get().ClearCalls();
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

    std::string Status() const { return m_console->GetDlgItemText(IDC_STATUS); }
    static std::vector<fake::DeviceCall> Commands() {
        return fake::FakeCard::Get().Calls("control");
    }

    CWinApp m_app;
    std::filesystem::path m_dir;
    std::unique_ptr<CConsoleDlg> m_console;
};

} // namespace control_test
