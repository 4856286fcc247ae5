// Drives modal dialogs from inside their own loops. Each step waits (by reposting itself)
// until it is ready, posts the next step and then acts, so a step whose action opens another
// modal dialog still lets the next step run inside it. When the steps are done, or one never
// becomes ready, every modal dialog still up above the home window is cancelled, so a fault
// fails the test instead of hanging it.
#pragma once

#include "winui/Dialog.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class ModalSteps {
public:
    // Returns false while it is not ready to act; it is then tried again.
    using Step = std::function<bool()>;
    using Action = std::function<void(CDialog&)>;

    // home: the window the steps start from and return to (a modeless console is on the
    // stack of active windows too); only dialogs above it are ever cancelled. With no home,
    // a modal run of the window itself ends when it is left open.
    explicit ModalSteps(CDialog* home = nullptr) : m_home(home) {}

    // Acts on the dialog of that template once it is the active window.
    ModalSteps& On(int templateId, Action action) {
        m_steps.push_back({[this, templateId] {
                               CDialog* active = CDialog::ActiveDialog();
                               return active != nullptr && active != m_home &&
                                      active->Template().id == templateId;
                           },
                           [action = std::move(action)] { action(*CDialog::ActiveDialog()); }});
        return *this;
    }
    // Tried until it returns true; it acts itself, without opening a nested modal loop.
    ModalSteps& Add(Step step) {
        m_steps.push_back({std::move(step), [] {}});
        return *this;
    }
    // Acts at once, in its turn.
    ModalSteps& Then(std::function<void()> action) {
        m_steps.push_back({[] { return true; }, std::move(action)});
        return *this;
    }
    void Start() { Post(); }

    bool Finished() const { return m_finished; }
    void WaitFinished() {
        for (int i = 0; i < 4 * kPolls && !m_finished; ++i) {
            QCoreApplication::processEvents();
        }
    }

    size_t Ran() const { return m_ran; }
    bool AllRan() const { return m_ran == m_steps.size(); }
    // Dialogs that were still up after the last step and had to be cancelled.
    int LeftOpen() const { return m_leftOpen; }
    const std::string& Error() const { return m_error; }

private:
    static constexpr int kPolls = 1000;

    struct Entry {
        Step ready;
        std::function<void()> act;
    };

    // The guard drops the posts still queued when the steps go away with their test.
    void Post() {
        QTimer::singleShot(0, &m_guard, [this] { Run(); });
    }

    void Run() {
        if (m_finished) {
            return;
        }
        if (m_ran == m_steps.size()) {
            // Give a closing dialog the chance to finish before calling it left open.
            if (CDialog::ActiveDialog() != m_home && ++m_polls < kPolls) {
                Post();
                return;
            }
            if (CDialog::ActiveDialog() != m_home) {
                CancelAll(true);
            }
            m_finished = true;
            return;
        }
        // Posted before acting, so that a step that runs a nested modal loop lets the next in.
        Post();
        Entry& step = m_steps[m_ran];
        if (!step.ready()) {
            if (++m_polls >= kPolls) {
                m_error = "step " + std::to_string(m_ran) + " never became ready";
                ADD_FAILURE() << m_error;
                CancelAll(false);
                m_finished = true;
            }
            return;
        }
        ++m_ran;
        m_polls = 0;
        step.act();
    }

    void CancelAll(bool countAsLeftOpen) {
        auto stack = CDialog::ModalStack();
        for (auto it = stack.rbegin(); it != stack.rend() && *it != m_home; ++it) {
            if (countAsLeftOpen) {
                ++m_leftOpen;
            }
            (*it)->EndDialog(IDCANCEL);
        }
    }

    CDialog* m_home;
    std::vector<Entry> m_steps;
    size_t m_ran = 0;
    int m_polls = 0;
    bool m_finished = false;
    int m_leftOpen = 0;
    std::string m_error;
    QObject m_guard;
};
