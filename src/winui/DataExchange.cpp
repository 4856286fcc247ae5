#include "winui/Dialog.h"

void CDataExchange::Fail(int id, const std::string&) {
    m_failed = true;
    m_failedId = id;
}
void DDX_Control(CDataExchange*, int, CWndControl&) {}
void DDX_Text(CDataExchange*, int, std::string&) {}
void DDX_Text(CDataExchange*, int, uint32_t&) {}
void DDV_MinMaxUInt(CDataExchange*, uint32_t, uint32_t, uint32_t) {}
