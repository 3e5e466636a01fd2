#pragma once

#include <string>

/// Shows a report's whole text (box, standard error, debugger) unless a batch gathers it or the net holds its box back.
void RaiseReport(const char* file, int line, const std::string& text);
