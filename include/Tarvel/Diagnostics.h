#pragma once

#include <Tarvel/Assert.h>
#include <Tarvel/Containers.h>

/// The text of an assertion, "file(line): message". The message is cut at 16383 characters.
TARVEL_API geString ErrorFormat(const char* file, int line, const char* format, ...) TARVEL_PRINTF(3, 4);

/// Writes a line to the debugger output (see SetDebugOutputHandler), cut at 1023 characters.
TARVEL_API void TraceImpl(const char* format, ...) TARVEL_PRINTF(1, 2);

/// The same for a wide format; the output is UTF-8.
TARVEL_API void TraceImpl(const wchar_t* format, ...);
