#pragma once

#include <Tarvel/Components/Component.h>
#include <Tarvel/Sound/Sound.h>
#include <Tarvel/WorldGrid.h>

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/System/Clock.hpp>

class CResourceSet;
class CState;

/// Makes its entity visible and audible: it shows one state of a resource set and plays that state's sound. Without
/// the set, or a state with frames, it silently draws nothing.
class TARVEL_API CGfxAndSoundComponent : public CComponent
{
    TARVEL_HEAP_CLASS(CGfxAndSoundComponent, CComponent)

    /// Starts the state's animation, unless it is the current one. A sound that both states name plays on. An
    /// unknown name leaves no state, and the next draw falls back to "default".
    void SetState(const char* name);
    bool OnChangeAnimState(CChangeAnimState* event);

    /// Null when there is none.
    const CState* GetCurrentState() const { return mCurrentState; }

    /// In seconds; 0 without a state.
    float GetCurrentStateDuration() const;

    /// Draws between the entity's position at the last draw (alpha 0) and its present one (alpha 1).
    void Draw(double alpha);

    /// Draws at a point of the screen plane, on which goes either the state's frame centre or the frame's middle.
    void DrawWithPos(const glm::vec2& pos, bool anchorAtFrameCentre);

    /// In the screen plane, as last placed.
    sf::FloatRect GetGlobalBounds() const { return mSprite.getGlobalBounds(); }

    /// The colour multiplies the sprite.
    void SetColor(const sf::Color& color) { mColor = color; }
    const sf::Color& GetColor() const { return mColor; }

    /// Sets the colour to the editor's highlight, or back to white.
    void SetSelected(bool selected);

    void SetMirrored(bool mirrored) { mMirrored = mirrored; }
    bool IsMirrored() const { return mMirrored; }

    /// Among sprites at one height, a lower z-bias is drawn first.
    int GetZBias() const { return mZBias; }

    /// For the world, which files the sprite.
    CGridEntry& GetGridEntry() { return m_gridEntry; }
    const CGridEntry& GetGridEntry() const { return m_gridEntry; }

    bool NeedUpdate() const { return true; }
    void UpdatePrePhys(float dt);

protected:
    void RegisterUpdaters() override;
    void RegisterEvents() override;
    void OnSpawn() override;

private:
    void FindResourceSet();
    void PlayStateSound();
    void PlaceSprite(const glm::vec2& pos, bool anchorAtFrameCentre);

    sf::Sprite mSprite;
    geString mResourceSet;
    int mZBias = 10;
    bool mMirrored = false;

    /// Turns the sprite with the entity, about the frame centre. The art faces up.
    bool mUseRotationAngle = false;

    sf::Color mColor = sf::Color::White;
    glm::vec3 mLastDrawnPos{0.0f};
    const CResourceSet* mCurrentResourceSet = nullptr;
    const CState* mCurrentState = nullptr;
    std::unique_ptr<ISound> mStateSound;
    sf::Clock mAnimClock;
    CGridEntry m_gridEntry{*this};
};
