/*
 * Keeps event tracing inside the process. Enabling a session calls the provider's callback with
 * the session's handle, by which the provider looks up its level and flags and writes events,
 * which stay in memory until TakeEvents fetches them. All threads share one registry behind a
 * mutex, while the last error belongs to each thread.
 */
#include <Tarvel/EventTracing.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

namespace Tracing
{
namespace
{
struct SProvider
{
    SGuid control;
    ControlCallback callback = nullptr;
    void* context = nullptr;
};

// The capacity counts events, not bytes.
struct SSession
{
    std::size_t capacity = 0;
    SEnableOptions options;
    std::vector<SEvent> events;
};

struct SRegistry
{
    std::mutex mutex;
    std::vector<SProvider> providers;
    std::map<Handle, SSession> sessions;
    // Registrations and sessions draw from the same counter, so their handles don't collide.
    Handle nextHandle = 1;
};

thread_local Error t_lastError = kSuccess;

/// The registry, locked for as long as this object lives.
class CLockedRegistry
{
public:
    SRegistry* operator->() const { return &Get(); }

    // The pointer is good only while the lock is held.
    SSession* FindSession(Handle handle) const
    {
        const auto found = Get().sessions.find(handle);
        return found != Get().sessions.end() ? &found->second : nullptr;
    }

    // Returns a copy, which may be used after the lock is gone.
    std::optional<SProvider> FindProvider(const SGuid& control) const
    {
        const auto found = std::ranges::find(Get().providers, control, &SProvider::control);
        return found != Get().providers.end() ? std::optional(*found) : std::nullopt;
    }

private:
    static SRegistry& Get()
    {
        // Not destroyed at exit, so static destructors can still use the registry.
        static SRegistry& registry = *new SRegistry;
        return registry;
    }

    // The mutex isn't recursive: a thread that makes a second CLockedRegistry while its first one
    // lives blocks itself. A temporary holds the lock to the end of its full expression.
    std::scoped_lock<std::mutex> m_lock{Get().mutex};
};

// A return of 0 may be the option's value or a failure. Success leaves the last error as it was,
// so a caller who wants to tell them apart must call ClearLastError first.
template <class T>
T QueryOption(Handle handle, std::optional<T> SEnableOptions::*option)
{
    const CLockedRegistry registry;
    const SSession* session = registry.FindSession(handle);
    if (session && session->options.*option)
    {
        return *(session->options.*option);
    }
    t_lastError = session ? kErrorNotFound : kErrorInvalidHandle;
    return 0;
}

Error SendRequest(const SGuid& control, std::uint32_t requestCode, Handle session)
{
    // The callback queries the session, so it runs without the lock.
    const std::optional<SProvider> provider = CLockedRegistry().FindProvider(control);
    SControlRequest request{session};
    std::uint32_t size = sizeof(request);
    return provider ? provider->callback(requestCode, provider->context, &size, &request) : kErrorNotFound;
}

Handle AddSession(std::size_t capacity)
{
    const CLockedRegistry registry;
    registry->sessions[registry->nextHandle].capacity = capacity;
    return registry->nextHandle++;
}
} // namespace

// A control can be registered once; a second attempt leaves the registration handle untouched. The
// callback is called without a null check, so it must be set.
Error RegisterProvider(ControlCallback callback, void* context, const SGuid& control, Handle& registration)
{
    const CLockedRegistry registry;
    if (registry.FindProvider(control))
    {
        return kErrorAlreadyExists;
    }
    registry->providers.push_back({control, callback, context});
    registration = registry->nextHandle++;
    return kSuccess;
}

Handle GetLoggerHandle(const void* buffer)
{
    const auto* request = static_cast<const SControlRequest*>(buffer);
    if (request && CLockedRegistry().FindSession(request->session))
    {
        return request->session;
    }
    t_lastError = kErrorInvalidHandle;
    return kInvalidHandle;
}

std::uint8_t GetEnableLevel(Handle session)
{
    return QueryOption(session, &SEnableOptions::level);
}

std::uint32_t GetEnableFlags(Handle session)
{
    return QueryOption(session, &SEnableOptions::flags);
}

Error GetLastError()
{
    return t_lastError;
}

void ClearLastError()
{
    t_lastError = kSuccess;
}

// Copies the fields, so the caller's memory may go afterwards. With a capacity of 2, the third
// event is refused until TakeEvents makes room. Errors are returned and don't reach GetLastError.
Error WriteEvent(Handle session, const SEventHeader& header, std::span<const std::span<const std::byte>> fields)
{
    const CLockedRegistry registry;
    SSession* target = registry.FindSession(session);
    if (!target)
    {
        return kErrorInvalidHandle;
    }
    if (target->events.size() >= target->capacity)
    {
        return kErrorBufferFull;
    }
    SEvent& event = target->events.emplace_back();
    event.header = header;
    for (const std::span<const std::byte> field : fields)
    {
        event.fields.emplace_back(field.begin(), field.end());
    }
    return kSuccess;
}

CSession::CSession(std::size_t capacity) : m_handle(AddSession(capacity)) {}

CSession::~CSession()
{
    // A provider serves one session at a time, so it must learn that this one is over.
    const std::vector<SProvider> providers = CLockedRegistry()->providers;
    for (const SProvider& provider : providers)
    {
        Disable(provider.control);
    }
    // Comes after the requests, so that the callbacks can still look the session up.
    CLockedRegistry()->sessions.erase(m_handle);
}

Error CSession::Enable(const SGuid& control, const SEnableOptions& options) const
{
    // Stored before the request, as the callback may read the options at once. A session has one
    // set of them, so enabling another provider replaces it for both.
    CLockedRegistry()->sessions[m_handle].options = options;
    return SendRequest(control, kEnableRequest, m_handle);
}

Error CSession::Disable(const SGuid& control) const
{
    return SendRequest(control, kDisableRequest, m_handle);
}

// Leaves the list empty, which gives the session its full capacity again.
std::vector<SEvent> CSession::TakeEvents() const
{
    return std::exchange(CLockedRegistry()->sessions[m_handle].events, {});
}
} // namespace Tracing
