#pragma once

#include <utility>

namespace Rocket::Core
{

/// Owns one reference to a ReferenceCountable, or nothing.
template <typename T>
class Reference
{
public:
    Reference() = default;

    /// Adds a reference of its own.
    explicit Reference(T* object) : m_object(object)
    {
        if (m_object)
        {
            m_object->AddReference();
        }
    }

    /// Takes over a reference that the caller holds, such as the first one of a new object.
    static Reference Adopt(T* object)
    {
        Reference reference;
        reference.m_object = object;
        return reference;
    }

    Reference(const Reference& other) : Reference(other.m_object) {}
    Reference(Reference&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}

    Reference& operator=(Reference other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }

    ~Reference()
    {
        if (m_object)
        {
            m_object->RemoveReference();
        }
    }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    T* m_object = nullptr;
};

} // namespace Rocket::Core
