#pragma once

#include <Rocket/Core/Export.h>

namespace Rocket::Core
{

/// An object with shared owners. It is born with one reference, which belongs to its maker.
class ROCKET_API ReferenceCountable
{
public:
    ReferenceCountable() = default;
    ReferenceCountable(const ReferenceCountable&) = delete;
    ReferenceCountable& operator=(const ReferenceCountable&) = delete;
    virtual ~ReferenceCountable() = default;

    int GetReferenceCount() const { return m_references; }
    void AddReference() { ++m_references; }
    /// The object may be gone when this returns.
    void RemoveReference();

protected:
    /// Called when the last reference has gone. Deletes the object, unless overridden.
    virtual void OnReferenceDeactivate();

private:
    int m_references = 1;
};

} // namespace Rocket::Core
