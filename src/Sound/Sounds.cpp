#include "Sound/Sounds.h"

#include <Tarvel/World.h>

#include "Core/Math.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace
{
constexpr float kAttenuation = 2.0f;
constexpr float kFullVolume = 100.0f;
} // namespace

SSound::SSound(const sf::SoundBuffer& buffer) : m_sound(buffer)
{
    m_sound.setAttenuation(kAttenuation);
}

void SSound::Play(bool loop)
{
    m_sound.setLoop(loop);
    m_sound.play();
}

void SSound::SetVolume(float volume)
{
    // OpenAL refuses a gain that is negative or not a number, and keeps the last one: full volume at first.
    m_sound.setVolume(HoldToUnit(volume) * kFullVolume);
}

void SSound::SetListenerPos(const glm::vec3& offset)
{
    const glm::vec2 onScreen = CWorld::GetInstance()->ThreeDToIso(offset, 1.0f);
    const glm::vec2 position = glm::normalize(onScreen) * glm::length(offset);
    // A sound with no direction on the screen, such as one right at the listener, lies on it. OpenAL would refuse
    // the position, and keep the last one.
    const bool placed = std::isfinite(position.x) && std::isfinite(position.y);
    m_sound.setPosition(placed ? sf::Vector3f(position.x, position.y, 0.0f) : sf::Vector3f());
}
