#pragma once

#include <Tarvel/Assert.h>
#include <Tarvel/Containers.h>

#include <chrono>
#include <functional>

/// The text of an assertion, "file(line): message". The message is cut at 16383 characters.
TARVEL_API geString ErrorFormat(const char* file, int line, const char* format, ...) TARVEL_PRINTF(3, 4);

/// Writes a line to the debugger output (see SetDebugOutputHandler), cut at 1023 characters.
TARVEL_API void TraceImpl(const char* format, ...) TARVEL_PRINTF(1, 2);

/// The same for a wide format; the output is UTF-8.
TARVEL_API void TraceImpl(const wchar_t* format, ...);

using ReportClock = std::function<std::chrono::steady_clock::time_point()>;

/// Has the clock tell the time to the assertion reports, which hold back the box of a place that showed one a moment
/// ago; an empty clock brings the steady clock back. The reports forget their boxes, whose times were of the old clock.
TARVEL_API void SetReportClock(ReportClock clock);
