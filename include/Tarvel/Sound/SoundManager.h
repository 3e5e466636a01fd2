#pragma once

#include <Tarvel/Singleton.h>
#include <Tarvel/Sound/Sound.h>

/// Makes sounds and keeps them placed around the listener. The game installs it; before that GetInstance reports and
/// returns null.
class TARVEL_API ISoundManager : public CInterfaceSingleton<ISoundManager>
{
public:
    static void InitSingleton();

    virtual ~ISoundManager() = default;

    /// The name is relative to the data folder. Never null: an empty name, or a file that can't be read, gives a
    /// silent sound.
    virtual std::unique_ptr<ISound> CreateSound(const char* name) = 0;

    /// Places every sound that follows an entity around this position, in world units.
    virtual void Update(const glm::vec3& listenerPos) = 0;
};
