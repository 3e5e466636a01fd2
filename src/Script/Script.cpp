/*
 * Runs the script function kept for an event and an entity, and reports what goes wrong. Call
 * looks the function up, Execute prepares the context, sets the arguments and runs it, and the
 * result code becomes a bool. An event that has no function for the entity gives false without a
 * report.
 */
#include <Tarvel/Script/Script.h>

#include <cinttypes>

#if defined(AS_USE_NAMESPACE) || defined(AS_DEBIAN_LIB)
using namespace AngelScript;
#endif

namespace
{
/// One of AngelScript's execution states, or a negative error code when the function didn't run.
int Execute(asIScriptContext& context, asIScriptFunction& function, std::initializer_list<std::uint64_t> arguments)
{
    // AngelScript takes arguments only after Prepare. The first negative code ends the loop and is
    // returned in place of running the function, as when there are more arguments than parameters.
    int result = context.Prepare(&function);
    for (asUINT i = 0; i < arguments.size() && result >= 0; ++i)
    {
        result = context.SetArgQWord(i, std::data(arguments)[i]);
    }
    return result >= 0 ? context.Execute() : result;
}
} // namespace

bool CScript::Call(const std::string& eventName, std::uint64_t entityId, std::initializer_list<std::uint64_t> arguments)
{
    asIScriptFunction* function = FindFunction(eventName, entityId);
    if (!function)
    {
        return false;
    }
    // A missing context becomes a negative code, so the first check below fails and the second,
    // which asks the context for its exception, isn't reached.
    const int result = m_context ? Execute(*m_context, *function, arguments) : asERROR;
    return TARVEL_CHECK(result >= 0, "Unable to call function for event \"%s\" and entity \"%" PRIu64 "\" in script!",
                        eventName.c_str(), entityId) &&
           TARVEL_CHECK(result != asEXECUTION_EXCEPTION,
                        "Script uncounter an error when trying to execute function for event \"%s\" and entity "
                        "\"%" PRIu64 "\", exception: \"%s\"!",
                        eventName.c_str(), entityId, m_context->GetExceptionString());
}

asIScriptFunction* CScript::FindFunction(std::string_view eventName, std::uint64_t entityId) const
{
    const auto event = m_eventFunctions.find(eventName);
    if (event == m_eventFunctions.end())
    {
        return nullptr;
    }
    const auto entity = event->second.find(entityId);
    return entity != event->second.end() ? entity->second : nullptr;
}
