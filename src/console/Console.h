// The console as the script runner and the tests hold it: a dialog, the read-only view of
// what it shows, and its subsystems to drive. MakeConsole builds one; only the console's own
// files see the window class itself.
#pragma once

#include "audio/AudioPanel.h"
#include "bridge/DialBridge.h"
#include "card/CardLink.h"
#include "console/ConsoleView.h"
#include "control/LineActions.h"
#include "control/SettingsPanel.h"
#include "winui/Dialog.h"

#include <memory>

class CConsole : public CDialog {
public:
    using CDialog::CDialog;

    virtual const CConsoleView& View() const = 0;
    virtual CCardLink& CardLink() = 0;
    virtual CLineActions& LineActions() = 0;
    virtual CSettingsPanel& SettingsPanel() = 0;
    virtual CAudioPanel& AudioPanel() = 0;
    virtual CDialBridge& DialBridge() = 0;
};

std::unique_ptr<CConsole> MakeConsole(CDialog* parent = nullptr);
