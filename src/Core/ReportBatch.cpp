#include "Core/ReportBatch.h"

#include "Core/Reports.h"

namespace
{
CReportBatch*& OpenBatch()
{
    static CReportBatch* open = nullptr;
    return open;
}
} // namespace

CReportBatch::CReportBatch(std::string_view subject) : m_subject(subject), m_outer(OpenBatch())
{
    OpenBatch() = this;
}

CReportBatch::~CReportBatch()
{
    OpenBatch() = m_outer;
    if (m_count > 1)
    {
        m_text.append("\n")
            .append(std::to_string(m_count))
            .append(" faults in all in ")
            .append(m_subject)
            .append(m_count > kShown ? "; the first " + std::to_string(kShown) + " are shown" : "");
    }
    if (m_count > 0)
    {
        RaiseReport(m_file, m_line, m_text);
    }
}

CReportBatch* CReportBatch::GetOpen()
{
    return OpenBatch();
}

void CReportBatch::Add(const char* file, int line, const std::string& text)
{
    if (m_count++ == 0)
    {
        m_file = file;
        m_line = line;
        m_text = text;
    }
    else if (m_count <= kShown)
    {
        m_text.append("\n").append(text);
    }
}
