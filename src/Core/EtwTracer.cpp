/*
 * Sends messages as events of Event Tracing for Windows. Register gives the system
 * ControlCallback, which stores or clears the session in g_state as tracing is turned on or off.
 * Trace reads that state, possibly on another thread, and writes an event only while it is
 * enabled. One session is served at a time.
 */
#include <Tarvel/EtwTracer.h>

#include <SFML/System/Utf.hpp>

#include <atomic>
#include <cstdio>
#include <iterator>
#include <string>

namespace
{
using namespace Tracing;

constexpr SGuid kEventClass{0xB49D5931, 0xAD85, 0x4070, {0x12, 0x31, 0x3F, 0x81, 0xF1, 0x53, 0x28, 0x75}};
constexpr std::uint8_t kEventType = 1;
constexpr std::uint16_t kEventVersion = 1;
/// Sessions at a level below this one get no events, unless their level is 0.
constexpr std::uint8_t kLowestLevel = 2;
// Counted in wide characters, before the conversion to UTF-16 and without the closing NUL.
constexpr std::size_t kMaxMessageLength = 254;

// The fields around the message, which are the same in every event.
constexpr std::uint32_t kField1 = 32;
constexpr std::array<std::uint32_t, 3> kField2{4, 5, 6};
constexpr std::uint32_t kField4 = 1;
constexpr SGuid kField5{0x7C214FB1, 0x9CAC, 0x4B8D, {0xBA, 0xED, 0xB3, 0xED, 0xD1, 0xEE, 0xDD, 0x1E}};
constexpr std::uint32_t kField6 = 1024;

/// Written by the control callback and read by Trace, on different threads.
struct STracingState
{
    std::atomic<Handle> session = 0;
    std::atomic<std::uint8_t> level = 0;
    std::atomic<bool> enabled = false;
};

// Initialised at compile time, so it is ready even for calls made while other static objects are
// still being constructed.
constinit STracingState g_state;

template <class T>
std::span<const std::byte> AsField(const T& value)
{
    // A view and not a copy: the value must outlive the event's writing.
    return std::as_bytes(std::span(&value, 1));
}

Error Enable(Handle session)
{
    // A failed exchange puts the stored handle into `stored`. With 7 stored, a call for 7 goes on
    // and reads its level again, while a call for 9 returns success and changes nothing.
    if (Handle stored = 0; !g_state.session.compare_exchange_strong(stored, session) && stored != session)
    {
        return kSuccess;
    }
    g_state.level = GetEnableLevel(session);
    // 0 is also a valid level, so only the last error tells a failure. That is why ControlCallback
    // clears it beforehand.
    if (g_state.level == 0 && GetLastError() != kSuccess)
    {
        std::printf("GetTraceEnableLevel failed with, %lu.\n", GetLastError());
        return GetLastError();
    }
    if (GetEnableFlags(session) == 0 && GetLastError() != kSuccess)
    {
        std::printf("GetTraceEnableFlags failed with, %lu.\n", GetLastError());
        return GetLastError();
    }
    g_state.enabled = true;
    return kSuccess;
}

Error Disable(Handle session)
{
    // The end of a session that was turned away in Enable must not stop the one being served.
    if (g_state.session == session)
    {
        g_state.enabled = false;
        g_state.session = 0;
    }
    return kSuccess;
}
} // namespace

void CEtwTracer::Register()
{
    if (const Error error = RegisterProvider(&ControlCallback, nullptr, kControlGuid, m_registration))
    {
        std::printf("RegisterTraceGuids failed with %lu\n", error);
    }
}

Error CEtwTracer::ControlCallback(std::uint32_t requestCode, void* /*context*/, std::uint32_t* /*bufferSize*/,
                                  void* buffer)
{
    if (requestCode != kEnableRequest && requestCode != kDisableRequest)
    {
        return kErrorInvalidParameter;
    }
    ClearLastError();
    const Handle session = GetLoggerHandle(buffer);
    if (session == kInvalidHandle)
    {
        std::printf("GetTraceLoggerHandle failed. Error code is %lu.\n", GetLastError());
        return GetLastError();
    }
    return requestCode == kEnableRequest ? Enable(session) : Disable(session);
}

void CEtwTracer::Trace(std::wstring_view message)
{
    // Read once, so the check and the event's header agree even if the callback changes the level
    // meanwhile. Level 0 passes, 1 is refused, and 2 or more passes.
    const std::uint8_t level = g_state.level;
    if (!g_state.enabled || (level != 0 && level < kLowestLevel))
    {
        return;
    }
    message = message.substr(0, kMaxMessageLength);
    std::u16string text;
    sf::Utf16::fromWide(message.begin(), message.end(), std::back_inserter(text));
    // The NUL becomes part of the field: "hi" is sent as three units, or 6 bytes.
    text.push_back(u'\0');

    const SEventHeader header{kFlagTracedGuid | kFlagFieldPointers, kEventClass, kEventType, level, kEventVersion};
    // The fields only point to `text` and the constants, so `text` must live until WriteEvent
    // returns. The three numbers of kField2 form one field of 12 bytes.
    const std::array fields{AsField(kField1), AsField(kField2), std::as_bytes(std::span(text)),
                            AsField(kField4), AsField(kField5), AsField(kField6)};
    if (const Error error = WriteEvent(g_state.session, header, fields))
    {
        std::printf("TraceEvent() event failed with %lu\n", error);
        // After a failed write, further messages are dropped until Enable succeeds again, so the
        // error isn't printed for each of them.
        g_state.enabled = false;
    }
}
