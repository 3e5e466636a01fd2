#pragma once

#include <Rocket/Core/Decorator.h>
#include <Rocket/Core/Export.h>
#include <Rocket/Core/PropertyDictionary.h>
#include <Rocket/Core/ReferenceCountable.h>
#include <Rocket/Core/String.h>

namespace Rocket::Core
{

/// Makes and destroys the decorators of one kind; see Factory::RegisterDecoratorInstancer.
class ROCKET_API DecoratorInstancer : public ReferenceCountable
{
public:
    /// `name` is the one that the instancer is registered under. Null draws nothing.
    virtual Decorator* InstanceDecorator(const String& name, const PropertyDictionary& properties) = 0;
    virtual void ReleaseDecorator(Decorator* decorator) = 0;
    /// Called when the last reference has gone.
    virtual void Release() = 0;

protected:
    void OnReferenceDeactivate() override { Release(); }
};

} // namespace Rocket::Core
