#include "console/ConsoleLists.h"

#include "app/core/ResourceIds.h"
#include "winui/Dialog.h"

// Handlers read cells by column number, as ReadBackChannel does with COL_TYPE, so those constants
// must follow this order.
const std::array<ChannelColumn, 8> ChannelColumns = {{
    {IDS_COL_NUMBER, CListCtrl::LVCFMT_LEFT, 35},
    {IDS_COL_TYPE, CListCtrl::LVCFMT_LEFT, 45},
    {IDS_COL_LINE_STATUS, CListCtrl::LVCFMT_LEFT, 100},
    {IDS_COL_TONE, CListCtrl::LVCFMT_LEFT, 120},
    {IDS_COL_CALLER, CListCtrl::LVCFMT_LEFT, 120},
    {IDS_COL_RCV_DTMF, CListCtrl::LVCFMT_LEFT, 150},
    {IDS_COL_SND_DTMF, CListCtrl::LVCFMT_LEFT, 100},
    {IDS_COL_NOTE, CListCtrl::LVCFMT_LEFT, 200},
}};
