/*
 * Formats assertions and trace lines and decides where they go. A raised report goes to the open
 * batch if there is one, and otherwise to a message box. The net can hold back the box for a place
 * in the source, and then stderr alone gets the note. All reports share one net and one clock,
 * while traces bypass both and go to the debug output.
 */
#include <Tarvel/Diagnostics.h>

#include "Core/ReportBatch.h"
#include "Core/ReportNet.h"
#include "Core/Reports.h"
#include "Platform/DebugOutput.h"
#include "Platform/System.h"

#include <SFML/System/Utf.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <iterator>

namespace
{
constexpr std::size_t kMessageBufferSize = 16384;
constexpr std::size_t kTraceBufferSize = 1024;
constexpr unsigned kUtf8ContinuationMask = 0xC0;
constexpr unsigned kUtf8Continuation = 0x80;
/// Ends a line of a box that is cut.
constexpr std::string_view kEllipsis = "\u2026";

/// String is geString, or a standard string where the engine heap may be missing or full.
template <class String>
TARVEL_PRINTF(3, 0)
String FormatAssertion(const char* file, int line, const char* format, va_list arguments)
{
    // A longer message is cut to 16383 characters, as vsnprintf keeps the last place for the NUL.
    std::array<char, kMessageBufferSize> message{};
    std::vsnprintf(message.data(), message.size(), format, arguments);
    String text(file);
    text.append("(").append(std::to_string(line)).append("): ").append(message.data());
    return text;
}

struct SReports
{
    CReportNet net;
    ReportClock clock;

    CReportNet::Clock::time_point Now() const { return clock ? clock() : CReportNet::Clock::now(); }
};

/// Never destroyed: a static destructor may still have something to report.
SReports& GetReports()
{
    static SReports& reports = *new SReports;
    return reports;
}

void WriteTraceLine(const char* text)
{
    Platform::WriteDebugOutput(text);
    Platform::WriteDebugOutput("\n");
}
} // namespace

geString ErrorFormat(const char* file, int line, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    geString text = FormatAssertion<geString>(file, line, format, arguments);
    va_end(arguments);
    return text;
}

void ReportAssertion(const char* file, int line, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const std::string text = FormatAssertion<std::string>(file, line, format, arguments);
    va_end(arguments);
    RaiseReport(file, line, text);
}

void RaiseReport(const char* file, int line, const std::string& text)
{
    // The batch takes over the box, but the full text is printed at once, so stderr has it even if
    // the batch later shows only a cut line or a count.
    if (CReportBatch* batch = CReportBatch::GetOpen())
    {
        std::fprintf(stderr, "%s\n", text.c_str());
        batch->Add(file, line, text);
        return;
    }
    ShowReportBox(file, line, text, BoxLine(text));
}

// An empty note prints nothing. A batch of a single report passes one, because RaiseReport has
// already printed that text.
void ShowReportBox(const char* file, int line, const std::string& note, const std::string& box)
{
    SReports& reports = GetReports();
    // Any count but 0 means that the place is held back: there is no box and no signal to the
    // debugger.
    if (const std::uint32_t held = reports.net.Hold(file, line, reports.Now()))
    {
        if (!note.empty())
        {
            std::fprintf(stderr, "%s (held back: %u since this place's last box)\n", note.c_str(), held);
        }
        return;
    }
    if (!note.empty())
    {
        std::fprintf(stderr, "%s\n", note.c_str());
    }
    ShowMessageBox({"Assert failed", box, SMessageBox::EButtons::Ok});
    // The clock is read again after the box call, so the net gets the time at which the call
    // returned and not the one passed to Hold.
    reports.net.Shown(file, line, reports.Now());
    Platform::SignalDebugger();
}

std::string BoxLine(std::string_view text)
{
    const bool cut = text.size() > kBoxLineLength;
    // Room is left for the ellipsis, so a cut line is no longer than kBoxLineLength bytes in all.
    std::size_t kept = cut ? kBoxLineLength - kEllipsis.size() : text.size();
    // Back over the continuation bytes of a UTF-8 character that the cut would split.
    while (cut && kept > 0 && (static_cast<unsigned char>(text[kept]) & kUtf8ContinuationMask) == kUtf8Continuation)
    {
        // text[kept] is the first byte dropped. If the cut falls between the bytes C3 A9 of one
        // character, it is A9, so one step back drops C3 as well.
        --kept;
    }
    std::string line(text.substr(0, kept));
    // Line breaks are control characters too, so the result is a single line. The cast matters
    // because iscntrl is undefined for negative values other than EOF.
    std::ranges::replace_if(
        line, [](char letter) { return std::iscntrl(static_cast<unsigned char>(letter)) != 0; }, ' ');
    return cut ? line.append(kEllipsis) : line;
}

void SetReportClock(ReportClock clock)
{
    SReports& reports = GetReports();
    reports.clock = std::move(clock);
    // Times taken from the former clock can't be compared with those of the new one.
    reports.net.Clear();
}

CReportRound::CReportRound()
{
    GetReports().net.OpenRound();
}

CReportRound::~CReportRound()
{
    GetReports().net.CloseRound();
}

void TraceImpl(const char* format, ...)
{
    if (!Platform::IsDebugOutputWanted())
    {
        return;
    }
    std::array<char, kTraceBufferSize> text{};
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size(), format, arguments);
    va_end(arguments);
    WriteTraceLine(text.data());
}

void TraceImpl(const wchar_t* format, ...)
{
    if (!Platform::IsDebugOutputWanted())
    {
        return;
    }
    std::array<wchar_t, kTraceBufferSize> text{};
    va_list arguments;
    va_start(arguments, format);
    std::vswprintf(text.data(), text.size(), format, arguments);
    va_end(arguments);
    // When the text doesn't fit, vswprintf fails and need not leave a NUL, unlike vsnprintf. This
    // one keeps wcslen within the array.
    text.back() = L'\0';

    std::string utf8;
    sf::Utf8::fromWide(text.data(), text.data() + std::wcslen(text.data()), std::back_inserter(utf8));
    WriteTraceLine(utf8.c_str());
}
