/*
 * Turns the events of a script run into output on two streams: results go to standard output, the
 * progress display to standard error. Case and check events are stored in m_results first, and the
 * progress is then redrawn from it, so the display shows what is already recorded. Lines printed
 * while cases run clear the progress first, since both streams may share one terminal. Finish
 * comes last, because the TAP plan and the report file are made from the closed results.
 */
#include "script/RunReporter.h"

#include "app/WinApp.h"
#include "script/core/JUnitReport.h"
#include "script/core/TapReport.h"

#include <QSaveFile>

#include <chrono>
#include <iostream>
#include <unistd.h>

namespace {

// Real elapsed time, so durations stay real under --virtual-time too. The clock's start is
// arbitrary: only differences between two calls mean anything.
double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

CRunReporter::CRunReporter(const AppOptions& options, const std::string& script)
    : m_tap(options.tap), m_reportPath(options.reportPath), m_results(script, WallSeconds),
      m_progress(
          WallSeconds, [](const std::string& text) { std::cerr << text << std::flush; },
          ::isatty(STDERR_FILENO) == 1) {
    if (m_tap) {
        std::cout << TapHeader() << std::flush;
        // The callback holds this, so the reporter must stay at its address while m_results can
        // call it. The number is raised before use: the first case is 1, and the counter ends as
        // the plan's count.
        m_results.onCaseEnded = [this](const CaseResult& result) {
            m_progress.Clear();
            std::cout << TapCase(m_results, result, ++m_tapNumber) << std::flush;
        };
    }
}

void CRunReporter::ShowProgress() {
    const CaseResult* running = m_results.Running();
    // Between cases nothing is running, and an empty name is shown.
    m_progress.Update(running != nullptr ? running->name : std::string(), m_results.Ended());
}

void CRunReporter::OnCaseBegin(const std::string& name, const std::string& file, int line) {
    m_results.OnCaseBegin(name, file, line);
    ShowProgress();
}

void CRunReporter::OnCaseEnd() {
    m_results.OnCaseEnd();
    ShowProgress();
}

void CRunReporter::OnCheck(const CheckOutcome& check) {
    m_results.OnCheck(check);
    ShowProgress();
}

void CRunReporter::OnError(const ScriptFault& error) {
    m_results.OnError(error);
}

void CRunReporter::OnEmptyLoop(const std::string& file, int line, const std::string& loop,
                               const std::string& why) {
    m_results.OnEmptyLoop(file, line, loop, why);
    ShowProgress();
}

void CRunReporter::OnEcho(const std::string& text) {
    m_results.OnEcho(text);
    m_progress.Clear();
    std::cout << (m_tap ? TapComment(text) : text + "\n") << std::flush;
}

void CRunReporter::PrintLine(const std::string& text) {
    if (!m_tap) {
        m_progress.Clear();
        std::cout << text << std::endl;
    }
}

bool CRunReporter::Finish(std::string* why) {
    // Closing a case can still print its TAP line and raise m_tapNumber, so this precedes the
    // plan.
    m_results.Close();
    m_progress.Finish();
    if (m_tap) {
        std::cout << TapPlan(m_tapNumber) << std::flush;
    }
    if (m_reportPath.empty()) {
        return true;
    }
    // Written beside the report and renamed over it: a CI never reads half a report.
    QSaveFile file(QString::fromStdString(m_reportPath));
    const std::string xml = JUnitReport(m_results);
    // A short write counts as a failure, and without commit() an older report at the path stays as
    // it was.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(xml.data(), static_cast<qint64>(xml.size())) !=
            static_cast<qint64>(xml.size()) ||
        !file.commit()) {
        *why = file.errorString().toStdString();
        return false;
    }
    return true;
}
