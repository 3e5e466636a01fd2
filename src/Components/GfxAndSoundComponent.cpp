/*
 * Draws an entity as an animated sprite and plays the sound that belongs to its current state. The
 * states come from a resource set found by name; SetState picks one, restarts the animation clock
 * and changes the sound if needed. Draw blends the position between draws and hands the projected
 * point to DrawWithPos, which can also be called for an entity that never spawned. The current
 * state is a plain pointer, so the resource set has to outlive its use here.
 */
#include <Tarvel/Components/GfxAndSoundComponent.h>

#include <Tarvel/Database.h>
#include <Tarvel/Game.h>
#include <Tarvel/ResourceSet.h>
#include <Tarvel/Sound/SoundManager.h>
#include <Tarvel/World.h>

TARVEL_REGISTER(CGfxAndSoundComponent)
{
    TARVEL_ATTRIBUTE(mResourceSet);
    TARVEL_ATTRIBUTE(mZBias);
    TARVEL_ATTRIBUTE(mMirrored);
    TARVEL_ATTRIBUTE(mUseRotationAngle);
}

namespace
{
constexpr const char* kDefaultState = "default";

/// An entity at 0 degrees faces right, while its art faces up.
constexpr float kArtAngle = 90.0f;

const sf::Color kSelectedColor(110, 255, 110);

std::string_view GetSoundPath(const CState* state)
{
    // No state counts as a silent one. The view points into the state's own string and is valid
    // only as long as the state.
    return state ? state->mSoundPath : std::string_view();
}
} // namespace

void CGfxAndSoundComponent::RegisterUpdaters()
{
    RegisterUpdater<&CGfxAndSoundComponent::NeedUpdate, &CGfxAndSoundComponent::UpdatePrePhys>(this);
}

void CGfxAndSoundComponent::RegisterEvents()
{
    RegisterHandler<&CGfxAndSoundComponent::OnChangeAnimState>(this);
}

void CGfxAndSoundComponent::OnSpawn()
{
    // Without this the first draw would blend from a position the entity never had.
    mLastDrawnPos = GetOwner()->GetPos();
    // Has to come before SetState, which finds no state without a resource set.
    FindResourceSet();
    SetState(kDefaultState);
}

void CGfxAndSoundComponent::FindResourceSet()
{
    mCurrentResourceSet =
        CDatabaseCollection::GetInstance()->FindItem<CResourceSet>(CResourceSet::kDatabaseName, mResourceSet);
}

void CGfxAndSoundComponent::SetState(const char* name)
{
    const CState* state = mCurrentResourceSet ? mCurrentResourceSet->FindState(name) : nullptr;
    // Callers may ask for the same state in every step, as a walking character does. Returning
    // here keeps the animation from starting over each time.
    if (state == mCurrentState)
    {
        return;
    }
    const CState* previous = std::exchange(mCurrentState, state);
    mAnimClock.restart();
    // Two states with the same sound path share one sound, which plays on across the change.
    if (GetSoundPath(state) != GetSoundPath(previous))
    {
        PlayStateSound();
    }
}

void CGfxAndSoundComponent::PlayStateSound()
{
    // The old sound stops even when the new state is silent or no sound manager exists.
    if (mStateSound)
    {
        mStateSound->Stop();
    }
    ISoundManager* sounds = GetSoundPath(mCurrentState).empty() ? nullptr : ISoundManager::GetInstance();
    if (!sounds)
    {
        return;
    }
    mStateSound = sounds->CreateSound(mCurrentState->mSoundPath.c_str());
    mStateSound->SetEntity(GetEntity());
    mStateSound->SetRelativeToListener(mCurrentState->mSoundIsRelativeToListener);
    mStateSound->SetVolume(mCurrentState->mSoundVolume);
    mStateSound->Play(mCurrentState->mSoundLoop);
}

bool CGfxAndSoundComponent::OnChangeAnimState(CChangeAnimState* event)
{
    SetState(event->m_stateName.c_str());
    return true;
}

float CGfxAndSoundComponent::GetCurrentStateDuration() const
{
    return mCurrentState ? mCurrentState->GetDuration() : 0.0f;
}

void CGfxAndSoundComponent::SetSelected(bool selected)
{
    mColor = selected ? kSelectedColor : sf::Color::White;
}

void CGfxAndSoundComponent::UpdatePrePhys(float /*dt*/)
{
    const glm::vec2 pos = CWorld::GetInstance()->ThreeDToIso(GetOwner()->GetPos(), 1.0f);
    mSprite.setPosition(pos.x, pos.y);
}

void CGfxAndSoundComponent::Draw(double alpha)
{
    const glm::vec3 current = GetOwner()->GetPos();
    const auto fraction = static_cast<float>(alpha);
    // With a last position of 2, a current one of 4 and an alpha of 0.25, this gives 2 * 0.75 + 4
    // * 0.25 = 2.5.
    const glm::vec3 between = mLastDrawnPos * (1.0f - fraction) + current * fraction;
    DrawWithPos(CWorld::GetInstance()->ThreeDToIso(between, 1.0f), true);
    mLastDrawnPos = current;
}

void CGfxAndSoundComponent::DrawWithPos(const glm::vec2& pos, bool anchorAtFrameCentre)
{
    // An archetype's template is drawn without ever spawning, and must stay silent: so not through SetState.
    if (!mCurrentResourceSet)
    {
        FindResourceSet();
    }
    if (mCurrentResourceSet && !mCurrentState)
    {
        // Also the way back from an unknown name: SetState leaves no state then, and the next draw
        // shows the default one.
        mCurrentState = mCurrentResourceSet->FindState(kDefaultState);
    }
    if (!mCurrentState || mCurrentState->mFrameCount == 0 || !mCurrentState->mTexture)
    {
        return;
    }

    PlaceSprite(pos, anchorAtFrameCentre);
    mSprite.setColor(mColor);
    // SFML keeps only a pointer to the texture, so it has to stay alive while the sprite uses it.
    mSprite.setTexture(*mCurrentState->mTexture);
    mSprite.setTextureRect(mCurrentState->GetFrameRect(mAnimClock.getElapsedTime().asSeconds(), mMirrored));
    CGame::GetInstance()->Draw(mSprite, sf::RenderStates::Default);
}

// Places the sprite in one of two ways. A rotating sprite gets the frame centre as its origin, so
// that it turns about that point, and ignores the anchor flag. The others are placed by their top
// left corner.
void CGfxAndSoundComponent::PlaceSprite(const glm::vec2& pos, bool anchorAtFrameCentre)
{
    const glm::vec2 frameCentre(mCurrentState->mFrameCenterX, mCurrentState->mFrameCenterY);
    if (mUseRotationAngle)
    {
        mSprite.setOrigin(frameCentre.x, frameCentre.y);
        mSprite.setPosition(pos.x, pos.y);
        // At 0 degrees the art, which faces up, is turned 90 degrees clockwise and so faces right.
        mSprite.setRotation(GetOwner()->GetAngle() + kArtAngle);
        return;
    }
    const glm::vec2 middle(mCurrentState->mFrameWidth / 2, mCurrentState->mFrameHeight / 2);
    // For a frame of 64 by 64 with its centre at (32, 56), a position of (100, 100) puts the
    // corner at (68, 44) when anchored, and at (68, 68) when placed by the middle.
    const glm::vec2 corner = pos - (anchorAtFrameCentre ? frameCentre : middle);
    mSprite.setPosition(corner.x, corner.y);
}
