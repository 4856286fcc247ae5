#include "script/RunReporter.h"

#include "app/WinApp.h"
#include "script/core/HtmlReport.h"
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

// Written beside the report and renamed over it: a CI never reads half a report.
bool WriteFile(const std::string& path, const std::string& text, std::string* why) {
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit()) {
        *why = file.errorString().toStdString();
        return false;
    }
    return true;
}

} // namespace

CRunReporter::CRunReporter(const AppOptions& options, const std::string& script)
    : m_tap(options.tap), m_reportPath(options.reportPath),
      m_htmlReportPath(options.htmlReportPath), m_results(script, WallSeconds),
      m_progress(
          WallSeconds, [](const std::string& text) { std::cerr << text << std::flush; },
          ::isatty(STDERR_FILENO) == 1) {
    if (m_tap) {
        std::cout << TapHeader() << std::flush;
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

std::vector<CRunReporter::Unwritten> CRunReporter::Finish(const RunInfo& info) {
    m_results.Close();
    m_progress.Finish();
    if (m_tap) {
        std::cout << TapPlan(m_tapNumber) << std::flush;
    }
    std::vector<Unwritten> unwritten;
    std::string why;
    if (!m_reportPath.empty() && !WriteFile(m_reportPath, JUnitReport(m_results), &why)) {
        unwritten.push_back({m_reportPath, why});
    }
    if (!m_htmlReportPath.empty() &&
        !WriteFile(m_htmlReportPath, HtmlReport(m_results, info), &why)) {
        unwritten.push_back({m_htmlReportPath, why});
    }
    return unwritten;
}
