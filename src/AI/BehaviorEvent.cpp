/*
 * Fills behaviour events from a node's parameters; both variable events share one reader, and a
 * missing key gives an empty string.
 */
#include <Tarvel/AI/BehaviorEvent.h>

namespace
{
void ReadVariable(const ParamMap& params, geString& target, geString& value)
{
    target = GetParamValue(params, "target");
    // The target is trimmed in place, while the value keeps its blanks.
    Trim(target);
    value = GetParamValue(params, "value");
}
} // namespace

TARVEL_REGISTER(SBehaviorEvent) {}
TARVEL_REGISTER(SSetVar) {}
TARVEL_REGISTER(SGetVar) {}

void SSetVar::SetFromParamMap(const ParamMap& params)
{
    ReadVariable(params, m_target, m_value);
}

void SGetVar::SetFromParamMap(const ParamMap& params)
{
    ReadVariable(params, m_target, m_value);
}

geString GetParamValue(const ParamMap& params, const char* key)
{
    const auto found = params.find(key);
    return found != params.end() ? found->second : geString();
}
