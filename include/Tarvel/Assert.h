#pragma once

#include <Tarvel/Export.h>

/// Shows "file(line): message" on standard error and in a modal box, signals an attached debugger, and returns.
/// It takes nothing from the engine heap, so it also works when that is missing or full.
TARVEL_API void ReportAssertion(const char* file, int line, const char* format, ...) TARVEL_PRINTF(3, 4);

/// Reports a broken expectation with a printf-style message. Execution goes on.
#define TARVEL_FAIL(...) ReportAssertion(__FILE__, __LINE__, __VA_ARGS__)

/// Reports when the condition is false, and yields the condition so that the caller can take its neutral path.
#define TARVEL_CHECK(condition, ...) (static_cast<bool>(condition) || (TARVEL_FAIL(__VA_ARGS__), false))
