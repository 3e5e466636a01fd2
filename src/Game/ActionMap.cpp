#include <Tarvel/ActionMap.h>

#include <algorithm>

TARVEL_REGISTER(CInput)
{
    TARVEL_ATTRIBUTE(mInputName);
    TARVEL_ATTRIBUTE(mActionName);
}

TARVEL_REGISTER(CActionMap)
{
    TARVEL_ATTRIBUTE(mName);
    TARVEL_ATTRIBUTE(mInputs);
}

const geString& CActionMap::GetActionName(const char* inputName) const
{
    static const geString kUnbound;
    const auto found = std::ranges::find(mInputs, inputName, &CInput::mInputName);
    return found != mInputs.end() ? (*found)->mActionName : kUnbound;
}
