// A console window on the recording card with a profile of its own, and a way to drive a
// modal run through posted events.
#pragma once

#include "app/WinApp.h"
#include "console/ConsoleDlg.h"

#include "FakeCard.h"

#include <QDialog>
#include <QObject>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace console_test {

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::FakeCard::Get().Reset();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name) {
            c = (c == '/') ? '_' : c;
        }
        m_dir = std::filesystem::temp_directory_path() /
                ("probix-console-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        m_app.SetProfilePath((m_dir / "probix.ini").string());
    }

    void TearDown() override {
        if (m_console && m_console->IsWindowCreated()) {
            m_console->DestroyWindow();
        }
        m_console.reset();
        fake::FakeCard::Get().Reset();
        std::filesystem::remove_all(m_dir);
    }

    void WriteProfile(const std::string& text) {
        std::ofstream((m_dir / "probix.ini").string(), std::ios::binary) << text;
    }

    // Constructed and shown modeless, set up as the modal run sets it up.
    CConsoleDlg& OpenConsole() {
        m_console = std::make_unique<CConsoleDlg>();
        EXPECT_TRUE(m_console->Create());
        return *m_console;
    }

    CWinApp m_app;
    std::filesystem::path m_dir;
    std::unique_ptr<CConsoleDlg> m_console;
};

// Steps run one per posted event while a modal loop runs. Each step is posted before the
// previous one runs, so a step that opens a nested modal dialog lets the next step act on it.
// A step that returns false is not ready and is posted again, a bounded number of times.
class PostedSteps {
public:
    using Step = std::function<bool()>;

    void Add(Step step) { m_steps.push_back(std::move(step)); }
    void Then(std::function<void()> action) {
        Add([action] {
            action();
            return true;
        });
    }
    void Start() { Post(); }

private:
    void Post() {
        QTimer::singleShot(0, &m_guard, [this] { RunNext(); });
    }
    void RunNext() {
        if (m_steps.empty()) {
            return;
        }
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        if (!m_steps.empty()) {
            Post();
        }
        if (!step()) {
            if (++m_retries > kMaxRetries) {
                ADD_FAILURE() << "a step never became ready";
                m_retries = 0;
                return;
            }
            m_steps.push_front(std::move(step));
            if (m_steps.size() == 1) {
                Post();
            }
            return;
        }
        m_retries = 0;
    }

    static constexpr int kMaxRetries = 1000;
    QObject m_guard;
    std::deque<Step> m_steps;
    int m_retries = 0;
};

} // namespace console_test
