// Placeholder bodies: the window lands with the console shell.
#include "console/ConsoleDlg.h"

namespace {
const DialogTemplate& EmptyTemplate() {
    static const DialogTemplate t{102, "", 0, 0, "", 10, 0, {}};
    return t;
}
} // namespace

CConsoleDlg::CConsoleDlg(CDialog* parent)
    : CDialog(EmptyTemplate(), parent), m_blockSize(160), m_events([this] { ScheduleDrain(); }) {}
CConsoleDlg::~CConsoleDlg() = default;
void CConsoleDlg::DoDataExchange(CDataExchange*) {}
bool CConsoleDlg::OnInitDialog() {
    return true;
}
void CConsoleDlg::OnOK() {}
void CConsoleDlg::OnSysCommand(unsigned id, intptr_t param) {
    CDialog::OnSysCommand(id, param);
}
bool CConsoleDlg::RouteNotify(Notify, int) {
    return false;
}
HINSTANCE AfxGetResourceHandle() {
    return nullptr;
}
