#include <Tarvel/Sound/SoundManager.h>

#include <Tarvel/Filesystem.h>
#include <Tarvel/Platform.h>
#include <Tarvel/World.h>

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <glm/geometric.hpp>

#include <cmath>

namespace
{
constexpr float kAttenuation = 2.0f;
constexpr float kFullVolume = 100.0f;

struct SSound final : ISound
{
    explicit SSound(const sf::SoundBuffer& buffer) : m_sound(buffer) { m_sound.setAttenuation(kAttenuation); }

    void Play(bool loop) override
    {
        m_sound.setLoop(loop);
        m_sound.play();
    }

    void SetListenerPos(const glm::vec3& offset) override
    {
        const glm::vec2 onScreen = CWorld::GetInstance()->ThreeDToIso(offset, 1.0f);
        const glm::vec2 position = glm::normalize(onScreen) * glm::length(offset);
        // A sound right at the listener has no direction.
        const bool placed = std::isfinite(position.x) && std::isfinite(position.y);
        m_sound.setPosition(placed ? sf::Vector3f(position.x, position.y, 0.0f) : sf::Vector3f());
    }

    void Stop() override { m_sound.stop(); }
    void SetVolume(float volume) override { m_sound.setVolume(volume * kFullVolume); }
    bool IsRelativeToListener() const override { return m_sound.isRelativeToListener(); }
    void SetRelativeToListener(bool relative) override { m_sound.setRelativeToListener(relative); }
    void SetEntity(const CHandle<CEntity>& entity) override { m_entity = entity; }
    CHandle<CEntity> GetEntity() const override { return m_entity; }

    sf::Sound m_sound;
    CHandle<CEntity> m_entity;
};

class CSoundManager final : public ISoundManager
{
    TARVEL_HEAP_OPERATORS(CSoundManager)

    std::unique_ptr<ISound> CreateSound(const char* name) override
    {
        // Update is called only while a character lives; the list must not grow for ever without one.
        if (m_sounds.size() == m_sounds.capacity())
        {
            ForgetDestroyedSounds();
        }
        auto sound = std::make_unique<SSound>(GetBuffer(name));
        m_sounds.push_back(sound->GetHandle());
        return sound;
    }

    void Update(const glm::vec3& listenerPos) override
    {
        ForgetDestroyedSounds();
        for (const CHandle<ISound>& sound : m_sounds)
        {
            if (const CHandle<CEntity> entity = sound->GetEntity(); entity.IsValid())
            {
                sound->SetListenerPos(entity->GetPos() - listenerPos);
            }
        }
    }

private:
    const sf::SoundBuffer& GetBuffer(const geString& name)
    {
        const geString path = CFilesystem::PathRelativeToData(name);
        const auto [entry, isNew] = m_buffers.try_emplace(path);
        if (isNew && !name.empty())
        {
            entry->second.loadFromFile(ToNativePath(path));
        }
        return entry->second;
    }

    void ForgetDestroyedSounds()
    {
        std::erase_if(m_sounds, [](const CHandle<ISound>& sound) { return !sound.IsValid(); });
    }

    /// By full path.
    geHashMap<geString, sf::SoundBuffer> m_buffers;
    geVector<CHandle<ISound>> m_sounds;
};
} // namespace

void ISoundManager::InitSingleton()
{
    SetInstance(new CSoundManager);
}
