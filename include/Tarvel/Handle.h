#pragma once

#include <Tarvel/Export.h>

#include <memory>
#include <utility>

template <class T>
class CHandleSupport;

/// The cell that an object shares with its handles. It is cleared once, and never set again.
template <class T>
struct CHandleProxy
{
    CHandleSupport<T>* object = nullptr;
};

/// A weak reference: it reads null once its object is destroyed or has withdrawn its handles.
template <class T>
class CHandle
{
public:
    CHandle() = default;

    T* Get() const { return m_proxy ? static_cast<T*>(m_proxy->object) : nullptr; }
    T* operator->() const { return Get(); }
    bool IsValid() const { return m_proxy && m_proxy->object; }

    /// The cell that the handle reads, for fetching it into the cache ahead of a read; null for an empty handle. The
    /// cell lives as long as a handle to it does.
    const CHandleProxy<T>* GetCell() const { return m_proxy.get(); }

    /// Handles that read null are all equal.
    bool operator==(const CHandle& other) const { return Get() == other.Get(); }

private:
    friend class CHandleSupport<T>;

    explicit CHandle(std::shared_ptr<CHandleProxy<T>> proxy) : m_proxy(std::move(proxy)) {}

    std::shared_ptr<CHandleProxy<T>> m_proxy;
};

/// The base through which a T hands out handles to itself. Handles follow the object, never its value: copying and
/// assigning leave each object with its own.
template <class T>
class TARVEL_API CHandleSupport
{
public:
    CHandleSupport() { ResetHandle(); }
    CHandleSupport(const CHandleSupport& /*other*/) : CHandleSupport() {}
    CHandleSupport& operator=(const CHandleSupport& /*other*/) { return *this; }
    virtual ~CHandleSupport() { InvalidateHandle(); }

    /// Empty between InvalidateHandle and ResetHandle.
    CHandle<T> GetHandle() const { return CHandle<T>(m_proxy); }

    /// Makes every handle taken so far read null for good.
    void InvalidateHandle()
    {
        if (m_proxy)
        {
            m_proxy->object = nullptr;
            m_proxy.reset();
        }
    }

    /// Invalidates the handles taken so far, and hands out valid ones from now on.
    void ResetHandle()
    {
        InvalidateHandle();
        m_proxy = std::make_shared<CHandleProxy<T>>();
        m_proxy->object = this;
    }

private:
    std::shared_ptr<CHandleProxy<T>> m_proxy;
};
