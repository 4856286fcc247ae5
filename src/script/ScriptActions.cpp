// The verbs that act: on the active window through its widgets, on time and on the clock.
#include "script/ScriptSession.h"

#include "app/core/ResourceIds.h"
#include "clock/Clock.h"
#include "console/Console.h"
#include "script/core/CheckPoll.h"
#include "script/core/ScriptValues.h"
#include "winui/Driver.h"

#include <vardex/bench.h>

#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QTimer>

#include <algorithm>
#include <cctype>

namespace {

constexpr int64_t kBlockMs = 20; // the card's block clock: virtual time moves one block a step

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

bool CScriptSession::Act(const ScriptCommand& cmd, CDialog& active) {
    CDialogDriver driver(active);
    std::string why;
    auto known = [&](int64_t id) {
        if (active.ControlWidget(static_cast<int>(id)) != nullptr) {
            return true;
        }
        return Error("unknown control " + std::to_string(id) + " in dialog " +
                     std::to_string(active.Template().id));
    };
    auto done = [&](bool ok) { return ok || Error(why); };
    const auto& a = cmd.args;
    const int id = a.empty() ? 0 : static_cast<int>(a[0].number);
    switch (cmd.verb) {
    case Verb::Click:
        return known(id) && done(driver.Click(id, &why));
    case Verb::ClickRow:
        return known(IDC_CHANNEL_TABLE) &&
               done(driver.ClickRow(IDC_CHANNEL_TABLE, static_cast<int>(a[0].number) - 1, &why));
    case Verb::SelectRow:
        return known(IDC_CHANNEL_TABLE) &&
               done(driver.SelectRow(IDC_CHANNEL_TABLE, static_cast<int>(a[0].number) - 1, &why));
    case Verb::Type:
        return known(id) && done(driver.Type(id, a[1].text, &why));
    case Verb::Focus:
        return known(id) && done(driver.Focus(id, &why));
    case Verb::Choose:
        return known(id) && done(driver.Choose(id, static_cast<int>(a[1].number), &why));
    case Verb::Slide:
        return known(id) && done(driver.Slide(id, static_cast<int>(a[1].number), &why));
    case Verb::Key:
        return done(driver.Key(a[0].text, &why));
    case Verb::MenuAbout: {
        // Through the menu the technician opens, when the window has one.
        QDialog* window = active.Window();
        active.ShowSystemMenu(window->mapToGlobal(QPoint(0, 0)));
        if (QMenu* popup = active.SystemMenuPopup()) {
            for (QAction* action : popup->actions()) {
                if (!action->isSeparator() &&
                    action->text().contains("About", Qt::CaseInsensitive)) {
                    popup->hide();
                    // The command arrives as a queued call after the menu closes; the next
                    // step goes after it, so that it runs inside the About box.
                    action->trigger();
                    Post([this] { Step(); });
                    return true;
                }
            }
            popup->hide();
        }
        CMenu* menu = active.GetSystemMenu();
        if (menu != nullptr) {
            for (const CMenu::Item& item : menu->Items()) {
                if ((item.flags & CMenu::MF_SEPARATOR) == 0 &&
                    Lower(item.text).find("about") != std::string::npos) {
                    Post([this] { Step(); });
                    active.DispatchSysCommand(item.id, 0);
                    return true;
                }
            }
        }
        return Error("the window's menu has no About entry");
    }
    case Verb::Close:
        driver.CloseBox();
        return true;
    default:
        return Error("not an action");
    }
}

bool CScriptSession::Wait(const ScriptCommand& cmd) {
    PassTime(cmd.args[0].number);
    return true;
}

int64_t CScriptSession::PassTime(int64_t ms) {
    if (!CClock::IsVirtual()) {
        QElapsedTimer timer;
        timer.start();
        QEventLoop loop;
        QTimer::singleShot(static_cast<int>(std::min<int64_t>(ms, INT32_MAX)), &loop,
                           &QEventLoop::quit);
        loop.exec();
        Settle();
        return std::max<int64_t>(ms, timer.elapsed());
    }
    // Block by block, each block's card events handled before the window's timers that fall
    // due in it, so that a run is the same every time. A wait of 0 ms runs no block but still
    // delivers what the card has queued (the events of bench actions and commands).
    int64_t left = ms;
    do {
        const int64_t step = std::min(left, kBlockMs);
        if (m_bench != nullptr) {
            m_bench->card->Advance(static_cast<uint32_t>(step));
        }
        if (m_console.IsWindowCreated()) {
            m_console.CardLink().DrainEvents();
        }
        CClock::Advance(step);
        left -= step;
    } while (left > 0);
    Settle();
    return ms;
}

bool CScriptSession::CheckWithin(const ScriptCommand& cmd) {
    CheckTry last;
    int64_t waited = 0;
    SignalTrace trace;
    if (SignalSource(cmd, &trace)) {
        m_trace = std::move(trace);
    }
    const bool ran = PollCheck(
        cmd.within, kBlockMs,
        [&](CheckTry* attempt) {
            m_try = attempt;
            const bool ok = RunCommand(cmd);
            m_try = nullptr;
            return ok;
        },
        [this](int64_t step) {
            const int64_t passed = PassTime(step);
            TraceBlock();
            return passed;
        },
        &last, &waited);
    if (ran) {
        Report(last.passed, last.expected, last.got);
    }
    m_trace.reset();
    return ran;
}

bool CScriptSession::SetClock(const ScriptCommand& cmd) {
    if (!CClock::IsVirtual()) {
        return Error("clock needs virtual time (--virtual-time)");
    }
    LocalTime time;
    std::string why;
    if (!ParseLocalTime(cmd.args[0].text, &time, &why)) {
        return Error(why);
    }
    CClock::SetVirtualLocal(time);
    if (m_bench != nullptr) {
        m_bench->card->SetWallClock(cmd.args[0].number);
    }
    return true;
}
