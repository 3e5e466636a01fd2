#pragma once

#include <Tarvel/Sound/Sound.h>

#include <SFML/Audio/Sound.hpp>

/// A sound that SFML plays from a buffer of the manager's cache.
struct SSound final : ISound
{
    /// The buffer must outlive the sound.
    explicit SSound(const sf::SoundBuffer& buffer);

    void Play(bool loop) override;
    void Stop() override { m_sound.stop(); }
    void SetVolume(float volume) override;
    void SetListenerPos(const glm::vec3& offset) override;
    bool IsRelativeToListener() const override { return m_sound.isRelativeToListener(); }
    void SetRelativeToListener(bool relative) override { m_sound.setRelativeToListener(relative); }
    void SetEntity(const CHandle<CEntity>& entity) override { m_entity = entity; }
    CHandle<CEntity> GetEntity() const override { return m_entity; }

private:
    sf::Sound m_sound;
    CHandle<CEntity> m_entity;
};

/// What the manager hands out when it has nothing to play: no audio device, or no file named. It keeps its
/// settings, and touches no audio library.
struct SSilentSound final : ISound
{
    void Play(bool /*loop*/) override {}
    void Stop() override {}
    void SetVolume(float /*volume*/) override {}
    void SetListenerPos(const glm::vec3& /*offset*/) override {}
    bool IsRelativeToListener() const override { return m_relative; }
    void SetRelativeToListener(bool relative) override { m_relative = relative; }
    void SetEntity(const CHandle<CEntity>& entity) override { m_entity = entity; }
    CHandle<CEntity> GetEntity() const override { return m_entity; }

private:
    bool m_relative = false;
    CHandle<CEntity> m_entity;
};
