#pragma once

#include <Tarvel/Export.h>

/// Shows "file(line): message" on standard error and in a modal box, signals an attached debugger, and returns. The box
/// shows the text on one line, cut at 600 bytes, so that a message made of file data can't outgrow the screen; standard
/// error has it whole. It takes nothing from the engine heap, so it also works when that is missing or full.
/// A place (file and line) whose box was closed less than five seconds ago shows none: the report goes to standard
/// error only, with how many have been held back, so that a fault that recurs every step can't lock the user out.
TARVEL_API void ReportAssertion(const char* file, int line, const char* format, ...) TARVEL_PRINTF(3, 4);

/// Reports a broken expectation with a printf-style message. Execution goes on.
#define TARVEL_FAIL(...) ReportAssertion(__FILE__, __LINE__, __VA_ARGS__)

/// Reports when the condition is false, and yields the condition so that the caller can take its neutral path.
#define TARVEL_CHECK(condition, ...) (static_cast<bool>(condition) || (TARVEL_FAIL(__VA_ARGS__), false))

/// While one lives, what runs was asked for by the user, who should hear how it went each time: the first report of
/// each place in the round shows its box even if that place showed one a moment ago. Open one around a user's action,
/// such as a save. Rounds nest; the outermost one counts.
class TARVEL_API CReportRound
{
public:
    CReportRound();
    ~CReportRound();

    CReportRound(const CReportRound&) = delete;
    CReportRound& operator=(const CReportRound&) = delete;
};
