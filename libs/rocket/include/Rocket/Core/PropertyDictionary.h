#pragma once

namespace Rocket::Core
{

/// The properties that a decorator is instanced with. Style sheets only name decorators, so there are none to read.
class PropertyDictionary
{
};

} // namespace Rocket::Core
