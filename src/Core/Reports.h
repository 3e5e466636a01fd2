#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// How much of one fault a report's box shows: its first kBoxLineLength bytes, on one line. A box holds at most a few
/// such lines, so that a text made of file data can't make it larger than the screen; standard error has every text
/// whole.
inline constexpr std::size_t kBoxLineLength = 600;

/// Writes a report's text to standard error whole. Then a batch gathers it if one is open; otherwise its box shows
/// BoxLine of it unless the net holds the box back, and an attached debugger is signalled.
void RaiseReport(const char* file, int line, const std::string& text);

/// Shows the box of a report from the place whose texts have reached standard error already, unless the net holds it
/// back. `note`, when not empty, goes to standard error first, with what the net held back.
void ShowReportBox(const char* file, int line, const std::string& note, const std::string& box);

/// A fault's text as a box shows it: each control character, a line break among them, as a space, and cut at
/// kBoxLineLength bytes, on a character's boundary, with an ellipsis.
std::string BoxLine(std::string_view text);
