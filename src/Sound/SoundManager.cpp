#include <Tarvel/Sound/SoundManager.h>

#include <Tarvel/Entity.h>
#include <Tarvel/Filesystem.h>
#include <Tarvel/Platform.h>
#include <Tarvel/Sound/SoundFile.h>

#include "Platform/System.h"
#include "Sound/Sounds.h"

#include <AL/alc.h>
#include <SFML/Audio/SoundBuffer.hpp>

namespace
{
/// Tries the device that SFML will open. Without one SFML would report each call that every sound makes.
bool CanOpenAudioDevice()
{
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device)
    {
        alcCloseDevice(device);
    }
    return device != nullptr;
}

class CSoundManager final : public ISoundManager
{
    TARVEL_HEAP_OPERATORS(CSoundManager)

public:
    CSoundManager() : m_hasDevice(CanOpenAudioDevice()) {}

    std::unique_ptr<ISound> CreateSound(const char* name) override
    {
        // Update is called only while a character lives; the list must not grow for ever without one.
        if (m_sounds.size() == m_sounds.capacity())
        {
            ForgetDestroyedSounds();
        }
        std::unique_ptr<ISound> sound;
        if (m_hasDevice && *name != '\0')
        {
            sound = std::make_unique<SSound>(GetBuffer(name));
        }
        else
        {
            sound = std::make_unique<SSilentSound>();
        }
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
    /// A file that can't be read gives an empty buffer, which is kept like any other: it is reported once.
    const sf::SoundBuffer& GetBuffer(const geString& name)
    {
        const geString path = CFilesystem::PathRelativeToData(name);
        const auto [entry, isNew] = m_buffers.try_emplace(path);
        if (isNew)
        {
            LoadSoundFile(entry->second, ToNativePath(path));
        }
        return entry->second;
    }

    void ForgetDestroyedSounds()
    {
        std::erase_if(m_sounds, [](const CHandle<ISound>& sound) { return !sound.IsValid(); });
    }

    bool m_hasDevice;

    /// By full path. The buffers keep SFML's device open, and the sounds that play them point into them.
    geHashMap<geString, sf::SoundBuffer> m_buffers;
    geVector<CHandle<ISound>> m_sounds;
};
} // namespace

void ISoundManager::InitSingleton()
{
    SetInstance(new CSoundManager);
}
