// The library offers the engine no more than libRocket does where the engine could come to rely on it: code that
// builds against it builds against libRocket's own headers.

#include <Rocket/Controls/DataSource.h>
#include <Rocket/Core/Event.h>

#include <string>
#include <string_view>
#include <type_traits>

namespace
{
using Rocket::Core::String;

template <class E>
concept ReadsParametersWhenConst = requires(const E& event)
{
    event.template GetParameter<int>(String(), 0);
};

template <class S>
concept TakesRowNotificationsFromOutside = requires(S& source)
{
    source.NotifyRowAdd(String(), 0, 1);
    source.NotifyRowRemove(String(), 0, 1);
};

static_assert(std::is_constructible_v<String, const char*>);
static_assert(!std::is_constructible_v<String, std::string>, "libRocket's String is made from a C string");
static_assert(!std::is_constructible_v<String, std::string_view>);
static_assert(!ReadsParametersWhenConst<Rocket::Core::Event>, "libRocket's GetParameter is not const");
static_assert(!TakesRowNotificationsFromOutside<Rocket::Controls::DataSource>, "libRocket's are protected");
} // namespace
