#include "card/CardLink.h"

CCardLink::CCardLink(CDialog& window, CRichEditCtrl& log, CListCtrl& table, CComboBox& countries)
    : m_window(window), m_log(log), m_table(table), m_countries(countries),
      m_wake([this] { DrainSlice(); }), m_events([this] { ScheduleDrain(); }) {}
