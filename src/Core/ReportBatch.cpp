/*
 * Gathers the reports raised during a batch's life into one box. Open batches form a stack through
 * m_outer, so they must be destroyed in the reverse order of their making. An inner batch hands
 * its text to the outer one, and the outermost shows the box.
 */
#include "Core/ReportBatch.h"

#include "Core/Reports.h"

#include <cstdio>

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
    // Done first, so that no later report reaches a batch that is being destroyed.
    OpenBatch() = m_outer;
    if (m_count == 0)
    {
        return;
    }
    std::string summary;
    if (m_count > 1)
    {
        summary.append(std::to_string(m_count))
            .append(" faults in all in ")
            .append(m_subject)
            .append(m_count > kShown ? "; the first " + std::to_string(kShown) + " are shown" : "");
        m_box.append("\n").append(BoxLine(summary));
    }
    if (m_outer)
    {
        if (!summary.empty())
        {
            std::fprintf(stderr, "%s\n", summary.c_str());
        }
        m_outer->Add(m_file, m_line, m_box);
        return;
    }
    ShowReportBox(m_file, m_line, summary, m_box);
}

CReportBatch* CReportBatch::GetOpen()
{
    return OpenBatch();
}

void CReportBatch::Add(const char* file, int line, std::string_view text)
{
    // The first report's place stands for the whole batch.
    if (m_count++ == 0)
    {
        m_file = file;
        m_line = line;
    }
    if (m_count <= kShown)
    {
        m_box.append(m_count > 1 ? "\n" : "").append(BoxLine(text));
    }
}
