#pragma once

#include <Tarvel/Export.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

/// In-process event tracing. A provider registers under a control GUID; a session enables it through its control
/// callback and then collects the events it writes. Everything here may be called from any thread.
namespace Tracing
{
using Handle = std::uint64_t;
using Error = unsigned long;

constexpr Handle kInvalidHandle = ~Handle{0};

constexpr Error kSuccess = 0;
constexpr Error kErrorInvalidHandle = 6;
constexpr Error kErrorBufferFull = 8;
constexpr Error kErrorInvalidParameter = 87;
constexpr Error kErrorAlreadyExists = 183;
constexpr Error kErrorNotFound = 1168;

constexpr std::uint32_t kEnableRequest = 4;
constexpr std::uint32_t kDisableRequest = 5;

constexpr std::uint32_t kFlagTracedGuid = 0x20000;
constexpr std::uint32_t kFlagFieldPointers = 0x100000;

struct SGuid
{
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4 = {};

    bool operator==(const SGuid&) const = default;
};

struct SEventHeader
{
    std::uint32_t flags = 0;
    SGuid eventClass;
    std::uint8_t type = 0;
    std::uint8_t level = 0;
    std::uint16_t version = 0;
};

/// An event as a session holds it.
struct SEvent
{
    SEventHeader header;
    std::vector<std::vector<std::byte>> fields;
};

/// What a session asks of a provider. The provider's query for a value that is left out fails.
struct SEnableOptions
{
    std::optional<std::uint8_t> level = 0;
    std::optional<std::uint32_t> flags = 0;
};

/// The buffer of a control callback.
struct SControlRequest
{
    Handle session = kInvalidHandle;
};

/// Runs on the thread that enables or disables the provider.
using ControlCallback = Error (*)(std::uint32_t requestCode, void* context, std::uint32_t* bufferSize, void* buffer);

/// A registration lasts as long as the process. It fails when the control GUID is taken.
TARVEL_API Error RegisterProvider(ControlCallback callback, void* context, const SGuid& control, Handle& registration);

/// The session behind a control callback's buffer; kInvalidHandle, with the last error set, when there is none.
TARVEL_API Handle GetLoggerHandle(const void* buffer);

/// These two answer 0 and set the last error on failure.
TARVEL_API std::uint8_t GetEnableLevel(Handle session);
TARVEL_API std::uint32_t GetEnableFlags(Handle session);

/// The calling thread's last error.
TARVEL_API Error GetLastError();
TARVEL_API void ClearLastError();

/// Copies an event into the session. Fails when the session is gone or full.
TARVEL_API Error WriteEvent(Handle session, const SEventHeader& header,
                            std::span<const std::span<const std::byte>> fields);

/// Collects the events of the providers it enables.
class TARVEL_API CSession
{
public:
    /// The session holds up to `capacity` events between two calls of TakeEvents.
    explicit CSession(std::size_t capacity);
    ~CSession();
    CSession(const CSession&) = delete;
    CSession& operator=(const CSession&) = delete;

    /// Both return the provider's answer, or kErrorNotFound when no provider has that control GUID.
    Error Enable(const SGuid& control, const SEnableOptions& options) const;
    Error Disable(const SGuid& control) const;

    std::vector<SEvent> TakeEvents() const;

private:
    Handle m_handle;
};
} // namespace Tracing
