// Drives modal dialogs from inside their own loops. Each step waits (by reposting itself)
// until the dialog it expects is the active window, posts the next step and then acts, so a
// step whose action opens another modal dialog still lets the next step run inside it. When
// the steps are done, or one never finds its dialog, every modal dialog still up is
// cancelled, so a fault fails the test instead of hanging it.
#pragma once

#include "winui/Dialog.h"

#include <QCoreApplication>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace control_test {

class ModalSteps {
public:
    using Action = std::function<void(CDialog&)>;

    // home: the window the steps start from and return to (a modeless console is on the
    // stack of active windows too); only dialogs above it are ever cancelled.
    explicit ModalSteps(CDialog* home = nullptr) : m_home(home) {}

    ModalSteps& On(int templateId, Action action) {
        m_steps.push_back({templateId, std::move(action)});
        return *this;
    }
    void Start() { Post(0, 0); }

    // Until the last posted step has run, the object must outlive the event loop's queue.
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
    static constexpr int kPolls = 500;

    struct Step {
        int templateId;
        Action action;
    };

    void Post(size_t index, int polls) {
        QTimer::singleShot(0, [this, index, polls] { Run(index, polls); });
    }

    void Run(size_t index, int polls) {
        CDialog* active = CDialog::ActiveDialog();
        if (index == m_steps.size()) {
            // Give a closing dialog the chance to finish before calling it left open.
            if (active != m_home && polls < kPolls) {
                Post(index, polls + 1);
            } else {
                if (active != m_home) {
                    CancelAll(true);
                }
                m_finished = true;
            }
            return;
        }
        if (active == nullptr || active == m_home ||
            active->Template().id != m_steps[index].templateId) {
            if (polls < kPolls) {
                Post(index, polls + 1);
                return;
            }
            m_error = "step " + std::to_string(index) + ": dialog " +
                      std::to_string(m_steps[index].templateId) + " never became active";
            CancelAll(false);
            m_finished = true;
            return;
        }
        Post(index + 1, 0);
        ++m_ran;
        m_steps[index].action(*active);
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
    std::vector<Step> m_steps;
    size_t m_ran = 0;
    bool m_finished = false;
    int m_leftOpen = 0;
    std::string m_error;
};

} // namespace control_test
