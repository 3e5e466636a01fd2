#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// Gathers the reports raised while it lives, from any place, and shows them in one box when it ends, from the place of
/// the first: their first kShown texts, each with its own place and cut as BoxLine cuts it, and how many there were in
/// all. Each text still goes to standard error whole as it is raised. Reading a file through one makes a file with a
/// thousand faults one box. Batches nest; a report joins the innermost one, and an inner batch is one fault of the
/// outer.
class CReportBatch
{
public:
    static constexpr std::size_t kShown = 5;

    /// The subject, such as the file's name, is named with the count.
    explicit CReportBatch(std::string_view subject);
    ~CReportBatch();

    CReportBatch(const CReportBatch&) = delete;
    CReportBatch& operator=(const CReportBatch&) = delete;

    /// The innermost batch that is open; null when there is none.
    static CReportBatch* GetOpen();

    /// The text is the report's whole text, with its place; standard error has it already.
    void Add(const char* file, int line, std::string_view text);

private:
    std::string m_subject;
    /// The lines of the first kShown faults.
    std::string m_box;
    const char* m_file = nullptr;
    int m_line = 0;
    std::size_t m_count = 0;
    CReportBatch* m_outer = nullptr;
};
