#pragma once

#include "RecordingRenderer.h"

#include <Rocket/Controls.h>

#include <gmock/gmock.h>

#include <functional>
#include <list>
#include <string>

namespace Rocket::Core
{

/// The library with one font and one context of 400 x 300 pixels. Its files are in memory, and a log message that
/// the test doesn't expect fails it.
class RocketTest : public testing::Test, SystemInterface, FileInterface
{
protected:
    using Area = RecordingRenderer::Area;

    static constexpr Colourb kRed{255, 0, 0};
    static constexpr Colourb kLime{0, 255, 0};
    static constexpr Colourb kBlue{0, 0, 255};
    static constexpr Colourb kNothing = RecordingRenderer::kNothing;

    RocketTest();
    ~RocketTest() override;

    /// Loads a document from its style sheet and the content of its body, whose id is "body". It stays hidden.
    ElementDocument& Load(const std::string& style, const std::string& content);
    /// Loads it, shows it with the focus and draws a frame.
    ElementDocument& Show(const std::string& style, const std::string& content);
    /// In the front document. Throws when there is none with that id.
    Element& Get(const char* id) const;

    /// Updates and renders; the renderer then holds this frame alone.
    void Frame();
    Colourb ColourAt(int x, int y) const { return m_renderer.ColourAt(x, y); }
    void Click(int x, int y, int button = 0);

    EventListener& Listen(Element& element, const char* type, std::function<void(Event&)> handler,
                          bool capture = false);

    /// Expects the messages since the last call to be one for each text, in order, each containing its text.
    void ExpectLog(const std::vector<std::string>& texts);

    std::map<String, std::string> m_files;
    RecordingRenderer m_renderer;
    Reference<Context> m_context;

private:
    struct Listener final : EventListener
    {
        void ProcessEvent(Event& event) override { handler(event); }

        std::function<void(Event&)> handler;
    };

    float GetElapsedTime() override { return 0.0f; }
    bool LogMessage(Log::Type type, const String& message) override;

    FileHandle Open(const String& path) override;
    void Close(FileHandle) override {}
    std::size_t Read(void* buffer, std::size_t size, FileHandle file) override;
    bool Seek(FileHandle, long, int) override { return false; }
    std::size_t Tell(FileHandle) override { return 0; }

    std::vector<std::string> m_log;
    std::string_view m_unread;
    std::list<Listener> m_listeners;
};

void PrintTo(const String& text, std::ostream* stream);

} // namespace Rocket::Core
