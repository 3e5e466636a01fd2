/*
 * Runs the library for each test against a recording renderer, an in-memory file table and a
 * captured log. The constructor installs the interfaces, starts the library and makes the context;
 * the destructor takes these down and then checks the log. A test normally calls Show, which
 * stores a document as a file, has the context load it through Open and Read, and draws one frame
 * to be examined. Log messages gather until ExpectLog compares and clears them.
 */
#include "RocketTest.h"

#include <stdexcept>

namespace Rocket::Core
{

RocketTest::RocketTest()
{
    // Both must be in place before Initialise, which starts the library on them.
    SetSystemInterface(this);
    SetRenderInterface(&m_renderer);
    EXPECT_TRUE(Initialise());
    Controls::Initialise();
    // As in a game, the font comes through the default file interface.
    EXPECT_TRUE(FontDatabase::LoadFontFace(TARVEL_FONT));
    SetFileInterface(this);
    m_context = Reference<Context>::Adopt(CreateContext("test", {400, 300}));
}

RocketTest::~RocketTest()
{
    // The context goes before Shutdown. The renderer is a member, so its own check for unreleased
    // handles comes after this body.
    m_context = {};
    Shutdown();
    ExpectLog({});
}

ElementDocument& RocketTest::Load(const std::string& style, const std::string& content)
{
    // Each load overwrites the same entry, so the path always gives the latest text.
    m_files["ui/test.rml"] =
        "<rml><head><style>" + style + "</style></head><body id='body'>" + content + "</body></rml>";
    ElementDocument* document = m_context->LoadDocument("ui/test.rml");
    if (!document)
    {
        throw std::runtime_error("the document doesn't load");
    }
    // Gives up the caller's reference from LoadDocument. The context still holds the document,
    // which keeps the returned reference valid.
    document->RemoveReference();
    return *document;
}

ElementDocument& RocketTest::Show(const std::string& style, const std::string& content)
{
    ElementDocument& document = Load(style, content);
    document.Show();
    Frame();
    return document;
}

Element& RocketTest::Get(const char* id) const
{
    // The front document is the last in the context's order.
    Element* element = m_context->GetDocument(m_context->GetNumDocuments() - 1)->GetElementById(id);
    return element ? *element : throw std::runtime_error(std::string("there is no element ") + id);
}

void RocketTest::Frame()
{
    m_renderer.draws.clear();
    m_context->Update();
    m_context->Render();
    // A scissor region left on would clip whatever is drawn next.
    EXPECT_EQ(m_renderer.GetScissor(), std::nullopt);
}

void RocketTest::Click(int x, int y, int button)
{
    // The move comes first because the button calls carry no position: they act on what the
    // pointer is over.
    m_context->ProcessMouseMove(x, y, 0);
    m_context->ProcessMouseButtonDown(button, 0);
    m_context->ProcessMouseButtonUp(button, 0);
}

EventListener& RocketTest::Listen(Element& element, const char* type, std::function<void(Event&)> handler, bool capture)
{
    // The element keeps this address. A std::list never moves its items, so earlier listeners stay
    // valid as more are added.
    Listener& listener = m_listeners.emplace_back();
    listener.handler = std::move(handler);
    element.AddEventListener(type, &listener, capture);
    return listener;
}

void RocketTest::ExpectLog(const std::vector<std::string>& texts)
{
    std::vector<testing::Matcher<std::string>> matchers;
    matchers.reserve(texts.size());
    for (const std::string& text : texts)
    {
        matchers.emplace_back(testing::HasSubstr(text));
    }
    // The count must match as well, so an empty `texts` demands an empty log.
    EXPECT_THAT(m_log, testing::ElementsAreArray(matchers));
    m_log.clear();
}

bool RocketTest::LogMessage(Log::Type, const String& message)
{
    m_log.emplace_back(message.CString());
    return true;
}

FileHandle RocketTest::Open(const String& path)
{
    const auto found = m_files.find(path);
    if (found == m_files.end())
    {
        return 0;
    }
    // A view into the map's string, not a copy, and the one reading position for all files: a
    // second Open restarts it, and changing the entry during a read would leave it dangling.
    m_unread = found->second;
    return 1;
}

std::size_t RocketTest::Read(void* buffer, std::size_t size, FileHandle)
{
    // Copies no more than what is left, so reads end with a short count and then 0.
    const std::size_t count = m_unread.copy(static_cast<char*>(buffer), size);
    m_unread.remove_prefix(count);
    return count;
}

void PrintTo(const String& text, std::ostream* stream)
{
    *stream << '"' << text.CString() << '"';
}

} // namespace Rocket::Core
