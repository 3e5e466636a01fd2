#pragma once

#include <Tarvel/Reflection.h>

#include <SFML/Graphics/Rect.hpp>

namespace sf
{
class Texture;
}

class CFirstOfNameIndex;

/// One animation, and the sound that plays with it. Paths are relative to the data folder; sizes are in texels.
class TARVEL_API CState : public IDynamicObject
{
    TARVEL_CLASS(CState, IDynamicObject)

    /// Loads the sprite sheet.
    bool OnLoadFinalized() override;

    /// The part of the sheet to show this long after the state began; its width is negative when mirrored. Empty for
    /// a state without frames.
    sf::IntRect GetFrameRect(float seconds, bool mirrored) const;

    /// Seconds for one run through the frames; 0 at 0 frames per second.
    float GetDuration() const;

    geString mName;
    geString mSpritesheetPath;

    /// The first frame's top left corner; the others follow to its right.
    std::uint64_t mSpritesheetX = 0;
    std::uint64_t mSpritesheetY = 0;
    std::uint64_t mFrameWidth = 0;
    std::uint64_t mFrameHeight = 0;
    std::uint64_t mFrameCount = 0;

    /// The point of a frame that is put on the entity's position.
    std::uint64_t mFrameCenterX = 0;
    std::uint64_t mFrameCenterY = 0;
    std::uint64_t mFPS = 0;

    /// Otherwise the last frame is held.
    bool mLoop = false;

    geString mSoundPath;

    /// Kept for the game's own use.
    float mSoundDuration = 0.0f;

    /// From 0 to 1.
    float mSoundVolume = 0.0f;
    bool mSoundLoop = false;
    bool mSoundIsRelativeToListener = false;

    std::shared_ptr<sf::Texture> mTexture;

private:
    /// Whether every frame lies inside the sheet as loaded; true for a sheet that is empty.
    bool FramesFitTheSheet() const;
};

/// The animation states of one kind of sprite; an item of the resource-set database.
class TARVEL_API CResourceSet : public IDynamicObject
{
    TARVEL_CLASS(CResourceSet, IDynamicObject)

    static constexpr const char* kDatabaseName = "ResourceSet";

    ~CResourceSet() override;

    /// Indexes the states by name.
    bool OnLoadFinalized() override;

    const geString& GetName() const { return mName; }

    /// The first state of that name, or null. The states are indexed by name as the set loads, and those appended
    /// since join the index at the next lookup; a state keeps the name it was read with.
    const CState* FindState(std::string_view name) const;

    geVector<std::unique_ptr<CState>> mStates;
    geString mName;

private:
    /// Adds the states that the index hasn't seen.
    void IndexStates() const;

    /// Every sprite that spawns looks its first state up, and a set may hold any number of them.
    mutable std::unique_ptr<CFirstOfNameIndex> m_stateIndex;
};
