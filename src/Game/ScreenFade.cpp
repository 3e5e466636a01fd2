/*
 * Moves the opacity linearly towards 1 or 0; Start sets the goal and Advance adds time until it is
 * reached.
 */
#include <Tarvel/ScreenFade.h>

void CScreenFade::Start(bool fadeOut, float seconds, std::uint64_t id)
{
    m_fadeOutRequested = fadeOut;
    m_duration = seconds > 0.0f ? seconds : 0.0f;
    // Continues from the present opacity: at 0.25, a fade-out of 2 seconds starts at 0.5 seconds.
    m_elapsed = m_duration * (fadeOut ? m_opacity : 1.0f - m_opacity);
    m_id = id;
    if (m_duration == 0.0f)
    {
        Advance(0.0f);
    }
}

void CScreenFade::Advance(float seconds)
{
    if (m_fadeOutRequested == m_fadedOut)
    {
        return;
    }
    m_elapsed += seconds;
    const bool running = m_elapsed < m_duration;
    const float progress = running ? m_elapsed / m_duration : 1.0f;
    m_opacity = m_fadeOutRequested ? progress : 1.0f - progress;
    if (!running)
    {
        m_fadedOut = m_fadeOutRequested;
    }
}
