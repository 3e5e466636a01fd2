/*
 * Readies the animation states of a resource set after loading, and answers which part of a sprite
 * sheet to show at a given time. Loading fetches each state's texture and corrects values that
 * can't be used, which GetFrameRect and GetDuration then rely on. The set finds states by name
 * through an index that is brought up to date at load and at each lookup.
 */
#include <Tarvel/ResourceSet.h>

#include <Tarvel/Assert.h>
#include <Tarvel/ResourceManager.h>

#include "Core/FirstOfName.h"
#include "Core/Math.h"

#include <SFML/Graphics/Texture.hpp>

#include <algorithm>

TARVEL_REGISTER(CState)
{
    TARVEL_ATTRIBUTE(mName);
    TARVEL_ATTRIBUTE(mSpritesheetPath);
    TARVEL_ATTRIBUTE(mSpritesheetX);
    TARVEL_ATTRIBUTE(mSpritesheetY);
    TARVEL_ATTRIBUTE(mFrameWidth);
    TARVEL_ATTRIBUTE(mFrameHeight);
    TARVEL_ATTRIBUTE(mFrameCount);
    TARVEL_ATTRIBUTE(mFrameCenterX);
    TARVEL_ATTRIBUTE(mFrameCenterY);
    TARVEL_ATTRIBUTE(mFPS);
    TARVEL_ATTRIBUTE(mLoop);
    TARVEL_ATTRIBUTE(mSoundPath);
    TARVEL_ATTRIBUTE(mSoundDuration);
    TARVEL_ATTRIBUTE(mSoundVolume);
    TARVEL_ATTRIBUTE(mSoundLoop);
    TARVEL_ATTRIBUTE(mSoundIsRelativeToListener);
}

TARVEL_REGISTER(CResourceSet)
{
    TARVEL_ATTRIBUTE(mStates);
    TARVEL_ATTRIBUTE(mName);
}

bool CState::OnLoadFinalized()
{
    const float volume = HoldToUnit(mSoundVolume);
    if (!TARVEL_CHECK(volume == mSoundVolume, "Invalid sound volume of the state %s: %g, held to %g", mName.c_str(),
                      mSoundVolume, volume))
    {
        mSoundVolume = volume;
    }
    // The texture must be there before the frames are checked, since the check reads its size.
    // Without one the check passes.
    mTexture = CResourceManager::GetInstance()->GetTexture(mSpritesheetPath);
    if (!TARVEL_CHECK(FramesFitTheSheet(),
                      "The frames of the state %s lie outside its sprite sheet %s, so it shows none", mName.c_str(),
                      mSpritesheetPath.c_str()))
    {
        // With no frames, GetFrameRect gives an empty rectangle and GetDuration zero, while the
        // state itself still loads.
        mFrameCount = 0;
    }
    return true;
}

bool CState::FramesFitTheSheet() const
{
    // A sheet that could not be read has been reported already, and shows nothing anyway.
    const sf::Vector2u sheet = mTexture ? mTexture->getSize() : sf::Vector2u();
    if (sheet.x == 0 || sheet.y == 0 || mFrameCount == 0)
    {
        return true;
    }
    // In this order, so that no product or sum of numbers from the data can overflow.
    return mSpritesheetX <= sheet.x && mSpritesheetY <= sheet.y && mFrameHeight <= sheet.y - mSpritesheetY &&
           (mFrameWidth == 0 || mFrameCount <= (sheet.x - mSpritesheetX) / mFrameWidth);
}

sf::IntRect CState::GetFrameRect(float seconds, bool mirrored) const
{
    // Also keeps the modulo and the count less one below from meeting a zero.
    if (mFrameCount == 0)
    {
        return {};
    }
    // At 10 frames a second, 0.65 seconds is frame 6. Of 4 frames, a looping state shows 6 % 4 =
    // 2, and another stays on its last, 3.
    const auto played = TruncateSaturated<std::uint64_t>(seconds * static_cast<float>(mFPS));
    const std::uint64_t frame = mLoop ? played % mFrameCount : std::min(played, mFrameCount - 1);
    // A mirrored frame starts at its right edge and has a negative width: frame 2, 32 wide on a
    // sheet read from x 0, starts at 96 and runs back to 64.
    const std::uint64_t left = mSpritesheetX + mFrameWidth * (mirrored ? frame + 1 : frame);
    return {static_cast<int>(left), static_cast<int>(mSpritesheetY),
            static_cast<int>(mirrored ? -mFrameWidth : mFrameWidth), static_cast<int>(mFrameHeight)};
}

float CState::GetDuration() const
{
    return mFPS != 0 ? static_cast<float>(mFrameCount) / static_cast<float>(mFPS) : 0.0f;
}

CResourceSet::~CResourceSet() = default;

bool CResourceSet::OnLoadFinalized()
{
    // Here rather than at the first lookup, which may come in the middle of a game.
    IndexStates();
    return true;
}

void CResourceSet::IndexStates() const
{
    if (!m_stateIndex)
    {
        m_stateIndex = std::make_unique<CFirstOfNameIndex>();
    }
    // A null state is given as having no name, so it is never dereferenced.
    m_stateIndex->CatchUp(mStates, [](const std::unique_ptr<CState>& state) {
        return state ? std::optional<std::string_view>(state->mName) : std::nullopt;
    });
}

const CState* CResourceSet::FindState(std::string_view name) const
{
    IndexStates();
    const std::optional<std::size_t> found = m_stateIndex->Find(name);
    // The position is checked against the states as they are now, before it is used.
    return found && *found < mStates.size() ? mStates[*found].get() : nullptr;
}
