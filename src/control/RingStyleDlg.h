// The ring cadence dialog (template 132). Its fields run ring, pause, ring, ... down the
// dialog while its members are grouped rings first; the cadence record runs ring, pause.
#pragma once

#include "control/core/RingCadence.h"
#include "winui/Dialog.h"

#include <cstdint>

class CRingStyleDlg : public CDialog {
public:
    explicit CRingStyleDlg(CDialog* parent = nullptr);
    ~CRingStyleDlg() override;

    // Each 16-bit duration widened into its member.
    void SetCadence(const RingCadence& cadence);
    // The members back in record order. The exchange refuses values above 65535, so the
    // 16-bit narrowing loses nothing after a successful OK.
    RingCadence GetCadence() const;

    // Members, in declaration order.
    uint32_t m_ring1 = 0;
    uint32_t m_ring2 = 0;
    uint32_t m_ring3 = 0;
    uint32_t m_pause1 = 0;
    uint32_t m_pause2 = 0;
    uint32_t m_pause3 = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;
};
