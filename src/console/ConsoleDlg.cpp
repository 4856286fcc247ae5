#include "console/ConsoleDlg.h"

#include "app/AboutDlg.h"
#include "app/AppIcon.h"
#include "app/StringTable.h"
#include "app/WinApp.h"
#include "app/core/ResourceIds.h"
#include "benchwin/BenchLink.h"
#include "benchwin/BenchWindow.h"
#include "console/ConsoleLists.h"
#include "console/ConsoleMessageMap.h"
#include "console/ConsoleTemplate.h"

#include <QDialog>

namespace {

// The caller-ID record holds at most 64 bytes of the number and of the name.
constexpr size_t CALLER_FIELD_BYTES = 64;
constexpr size_t EVENT_LOG_BYTES = 16u << 20;

int ProfileInt(const char* key, int defaultValue) {
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->GetProfileInt("Default", key, defaultValue) : defaultValue;
}

} // namespace

CConsoleDlg::CConsoleDlg(CDialog* parent)
    : CConsole(ConsoleTemplate(), parent), m_card(*this, m_eventLog, m_channelList, m_countryList),
      m_line(*this, m_card), m_audio(*this, m_card, m_posSlider),
      m_settings(*this, m_card, m_audio, m_micSlider, m_spkSlider),
      m_bridge(*this, m_card, m_settings, m_line),
      m_view(*this, m_card, m_line, m_settings, m_audio, m_bridge, m_icon) {
    m_card.SetListener(&m_bridge);
    m_eventLog.SetCapacity(EVENT_LOG_BYTES);
    m_icon = LoadAppIcon();
    CDialog::SetApplicationIcon(m_icon);
}

CConsoleDlg::~CConsoleDlg() = default;

void CConsoleDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EVENT_LOG, m_eventLog);
    DDX_Control(pDX, IDC_POS_SLIDER, m_posSlider);
    DDX_Control(pDX, IDC_SPK_SLIDER, m_spkSlider);
    DDX_Control(pDX, IDC_MIC_SLIDER, m_micSlider);
    DDX_Control(pDX, IDC_COUNTRY, m_countryList);
    DDX_Control(pDX, IDC_CHANNEL_TABLE, m_channelList);
    DDX_Text(pDX, IDC_PLAY_PATH, m_audio.PlayPath());
    DDX_Text(pDX, IDC_REC_PATH, m_audio.RecPath());
    DDX_Text(pDX, IDC_CALLER_ID, m_line.CallerId());
    DDX_Text(pDX, IDC_DTMF_DIGITS, m_settings.DtmfDigits());
    DDX_Text(pDX, IDC_CALLER_NAME, m_line.CallerName());
}

bool CConsoleDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    LimitDlgItemText(IDC_CALLER_ID, CALLER_FIELD_BYTES);
    LimitDlgItemText(IDC_CALLER_NAME, CALLER_FIELD_BYTES);

    if (CMenu* menu = GetSystemMenu()) {
        const std::string about = LoadResourceString(IDS_ABOUTBOX);
        if (!about.empty()) {
            menu->AppendMenu(CMenu::MF_SEPARATOR);
            menu->AppendMenu(CMenu::MF_STRING, IDM_ABOUTBOX, about);
        }
        // Only the simulated card has a bench to show; a real card's library has none.
        if (FindBench() != nullptr) {
            menu->AppendMenu(CMenu::MF_STRING, IDM_BENCH, BenchMenuText());
        }
    }

    // The window manager draws the minimised window and its drag image from these icons, so
    // the window paints nothing of its own for that.
    SetIcon(m_icon, true);
    SetIcon(m_icon, false);

    SetTimer(IDT_AUDIO, 1000);

    m_countryList.ResetContent();
    m_countryList.AddStrings(CountryNames);
    m_countryList.SetCurSel(ProfileInt("Country", DEFAULT_COUNTRY) & 0xFF);

    m_channelList.SetExtendedStyle(CListCtrl::LVS_EX_GRIDLINES | CListCtrl::LVS_EX_FULLROWSELECT);
    for (size_t i = 0; i < ChannelColumns.size(); ++i) {
        const ChannelColumn& c = ChannelColumns[i];
        m_channelList.InsertColumn(static_cast<int>(i), LoadResourceString(c.titleId), c.format,
                                   c.width);
    }

    m_line.Init();
    m_settings.Init();

    m_bridge.DisconnectAll();
    return true;
}

// Enter and OK leave the console open.
void CConsoleDlg::OnOK() {}

void CConsoleDlg::OnSysCommand(unsigned id, intptr_t param) {
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about;
        about.DoModal();
        return;
    }
    if ((id & 0xFFF0) == IDM_BENCH) {
        if (const vardex::Bench* bench = FindBench()) {
            OpenBenchWindow(Window(), bench);
        }
        return;
    }
    CDialog::OnSysCommand(id, param);
}

// A control's handler runs only if ConsoleMessageMap pairs its notification code and id, so a new
// handler needs an entry there.
bool CConsoleDlg::RouteNotify(Notify code, int id) {
    return RouteIn(this, ConsoleMessageMap, code, id);
}

void CConsoleDlg::PostNcDestroy() {
    m_card.Shutdown();
    CDialog::PostNcDestroy();
}

void CConsoleDlg::OnTimer(unsigned id) {
    if (id == IDT_AUDIO) {
        m_audio.RefreshDisplay();
    }
    CDialog::OnTimer(id);
}

std::unique_ptr<CConsole> MakeConsole(CDialog* parent) {
    return std::make_unique<CConsoleDlg>(parent);
}
