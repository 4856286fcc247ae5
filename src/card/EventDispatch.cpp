// Placeholder bodies: event dispatch lands with the card link.
#include "console/ConsoleDlg.h"

void CConsoleDlg::DeviceEventProc(uint32_t, uintptr_t, void*) {}
void CConsoleDlg::DrainEvents() {}
void CConsoleDlg::LogEvent(uint32_t, uintptr_t) {}
void CConsoleDlg::HandleEvent(uint32_t, uintptr_t) {}
void CConsoleDlg::ScheduleDrain() {}
void CConsoleDlg::AppendLogFile(const std::string&) {}
