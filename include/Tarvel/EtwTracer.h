#pragma once

#include <Tarvel/EventTracing.h>
#include <Tarvel/Singleton.h>

#include <string_view>

/// The engine's event-tracing provider: while a Tracing::CSession has enabled it, each marker becomes an event.
/// It serves one session at a time, and tells of its failures on standard output.
class TARVEL_API CEtwTracer : public CSingleton<CEtwTracer>
{
public:
    /// What a session enables the provider by.
    static constexpr Tracing::SGuid kControlGuid{
        0x25BAEDA9, 0xC81A, 0x4889, {0x87, 0x64, 0x12, 0x3F, 0xE5, 0x67, 0x50, 0xF2}};

    CEtwTracer() { Register(); }

    void Register();

    /// May run on any thread.
    static Tracing::Error ControlCallback(std::uint32_t requestCode, void* context, std::uint32_t* bufferSize,
                                          void* buffer);

    /// The event's third field is the message in UTF-16, cut at 254 characters. A session at level 1 gets no events.
    /// After a failed write the provider stays off until it is enabled again.
    void Trace(std::wstring_view message);

private:
    Tracing::Handle m_registration = 0;
};
