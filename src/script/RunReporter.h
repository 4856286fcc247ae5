// The reports of one script run: it keeps every result (CRunResults), streams the TAP lines
// with --tap, shows the progress of a long run on standard error, and at the end prints the
// summary (or the TAP plan) and writes the --report file.
#pragma once

#include "script/core/HtmlReport.h"
#include "script/core/RunProgress.h"
#include "script/core/RunResults.h"

#include <string>
#include <vector>

struct AppOptions;

class CRunReporter : public CRunObserver {
public:
    // script names the script in the reports (its file; empty for a script given as text).
    CRunReporter(const AppOptions& options, const std::string& script);

    void OnCaseBegin(const std::string& name, const std::string& file, int line) override;
    void OnCaseEnd() override;
    void OnCheck(const CheckOutcome& check) override;
    void OnError(const ScriptFault& error) override;
    void OnEmptyLoop(const std::string& file, int line, const std::string& loop,
                     const std::string& why) override;
    // Printed as it stands, or as a TAP comment; kept in the case's output for the report.
    void OnEcho(const std::string& text) override;

    // What the results hold so far (CRunResults::KeptBytes).
    size_t KeptBytes() const { return m_results.KeptBytes(); }
    // A text line of the run (a FAIL line, the summary): left out with --tap.
    void PrintLine(const std::string& text);
    // A report file that could not be written, and why.
    struct Unwritten {
        std::string path;
        std::string why;
    };
    // Ends the open cases, prints the TAP plan, writes the report files (info goes into the
    // HTML one); returns those that could not be written (each is tried).
    std::vector<Unwritten> Finish(const RunInfo& info);

private:
    void ShowProgress();

    bool m_tap;
    std::string m_reportPath;
    std::string m_htmlReportPath;
    CRunResults m_results;
    CRunProgress m_progress;
    int m_tapNumber = 0;
};
