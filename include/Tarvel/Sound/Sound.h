#pragma once

#include <Tarvel/Handle.h>

#include <glm/vec3.hpp>

class CEntity;

/// One playable sound. It falls silent when it is destroyed.
class TARVEL_API ISound : public CHandleSupport<ISound>
{
public:
    virtual void Play(bool loop) = 0;
    virtual void Stop() = 0;

    /// From 0 to 1: a volume beyond that is held to it, and one that is not a number is 0.
    virtual void SetVolume(float volume) = 0;

    /// Places the sound by its offset from the listener in world units: in the direction that the offset has on the
    /// screen, at the distance that it has in the world.
    virtual void SetListenerPos(const glm::vec3& offset) = 0;

    virtual bool IsRelativeToListener() const = 0;
    virtual void SetRelativeToListener(bool relative) = 0;

    /// The entity that the sound manager has the sound follow.
    virtual void SetEntity(const CHandle<CEntity>& entity) = 0;
    virtual CHandle<CEntity> GetEntity() const = 0;
};
