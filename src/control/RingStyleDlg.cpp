#include "control/RingStyleDlg.h"

#include "app/core/ResourceIds.h"
#include "control/RingStyleTemplate.h"

namespace {

// A cadence value is 16 bits on the wire; a larger entry is refused rather than cut to a
// cadence nobody typed.
constexpr uint32_t kMaxDuration = 65535;

void ExchangeDuration(CDataExchange* pDX, int id, uint32_t& value) {
    DDX_Text(pDX, id, value);
    DDV_MinMaxUInt(pDX, value, 0, kMaxDuration);
}

} // namespace

CRingStyleDlg::CRingStyleDlg(CDialog* parent) : CDialog(RingStyleTemplate(), parent) {}

CRingStyleDlg::~CRingStyleDlg() = default;

void CRingStyleDlg::SetCadence(const RingCadence& cadence) {
    m_ring1 = cadence.ring1;
    m_pause1 = cadence.pause1;
    m_ring2 = cadence.ring2;
    m_pause2 = cadence.pause2;
    m_ring3 = cadence.ring3;
    m_pause3 = cadence.pause3;
}

RingCadence CRingStyleDlg::GetCadence() const {
    RingCadence cadence;
    cadence.ring1 = static_cast<uint16_t>(m_ring1);
    cadence.pause1 = static_cast<uint16_t>(m_pause1);
    cadence.ring2 = static_cast<uint16_t>(m_ring2);
    cadence.pause2 = static_cast<uint16_t>(m_pause2);
    cadence.ring3 = static_cast<uint16_t>(m_ring3);
    cadence.pause3 = static_cast<uint16_t>(m_pause3);
    return cadence;
}

void CRingStyleDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    ExchangeDuration(pDX, IDC_FIRST_RING, m_ring1);
    ExchangeDuration(pDX, IDC_SECOND_RING, m_ring2);
    ExchangeDuration(pDX, IDC_THIRD_RING, m_ring3);
    ExchangeDuration(pDX, IDC_FIRST_PAUSE, m_pause1);
    ExchangeDuration(pDX, IDC_SECOND_PAUSE, m_pause2);
    ExchangeDuration(pDX, IDC_THIRD_PAUSE, m_pause3);
}

bool CRingStyleDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // true: the focus goes to the first control in tab order, OK.
    return true;
}

void CRingStyleDlg::OnOK() {
    if (!UpdateData(true)) {
        return;
    }
    CDialog::OnOK();
}
