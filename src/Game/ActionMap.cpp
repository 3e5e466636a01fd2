/*
 * Holds which action each input triggers, as loaded data, and checks the input names once the map
 * is loaded. A bad name is only reported: the load still succeeds and the entry stays in the map.
 */
#include <Tarvel/ActionMap.h>

#include <Tarvel/Assert.h>

#include "Game/InputCodes.h"

#include <algorithm>
#include <span>
#include <string>

namespace
{
std::string KnownInputs()
{
    std::string text;
    // Spans give the two tables one type, so that one loop lists the buttons and then the axes.
    for (const auto& names : {std::span<const InputCode::SInputName>(InputCode::kButtonNames),
                              std::span<const InputCode::SInputName>(InputCode::kAxisNames)})
    {
        for (const InputCode::SInputName& input : names)
        {
            text.append(text.empty() ? "" : ", ").append(input.name);
        }
    }
    return text;
}
} // namespace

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
    // Static because it is returned by reference and must outlive the call.
    static const geString kUnbound;
    // The first match wins: of two entries for one input, the later is not reached.
    const auto found = std::ranges::find(mInputs, inputName, &CInput::mInputName);
    return found != mInputs.end() ? (*found)->mActionName : kUnbound;
}

bool CActionMap::OnLoadFinalized()
{
    // A misspelt input binds nothing, and nothing else would tell: a player whose "spawn" it was can't join.
    std::string unknown;
    for (const std::unique_ptr<CInput>& input : mInputs)
    {
        // A null entry has no name to check and is passed over.
        if (input && !InputCode::IsInputName(input->mInputName))
        {
            unknown.append(unknown.empty() ? "" : ", ").append("\"").append(input->mInputName).append("\"");
        }
    }
    TARVEL_CHECK(unknown.empty(),
                 "The action map %s binds inputs that name no button or axis, and do nothing: %s. "
                 "The inputs are %s",
                 mName.c_str(), unknown.c_str(), KnownInputs().c_str());
    return true;
}
