/*
 * Checks when a custom decorator is made, given data, drawn and released. One object is both the
 * instancer and its only decorator, and it keeps count of what the library asks of it. Tests
 * replace its render function to look at the picture, or to change the document, in the middle of
 * a frame. The fixture registers it after the document is shown, and its destructor checks that
 * everything handed out has come back.
 */
#include "RocketTest.h"

using namespace Rocket::Core;
using testing::ElementsAre;

namespace
{
/// Its own one decorator. An element's data is a copy of its id.
struct Instancer final : DecoratorInstancer, Decorator
{
    Decorator* InstanceDecorator(const String&, const PropertyDictionary&) override
    {
        ++decorators;
        return this;
    }

    void ReleaseDecorator(Decorator*) override { --decorators; }
    void Release() override { released = true; }

    DecoratorDataHandle GenerateElementData(Element* element) override
    {
        // Handles start at 1 and are never reused, so a test can tell data that was kept from data
        // that was made again.
        data[++generated] = element->GetId();
        return generated;
    }

    // erase gives 1 only for a live handle, so releasing one twice fails the test.
    void ReleaseElementData(DecoratorDataHandle handle) override { EXPECT_EQ(data.erase(handle), 1U); }

    void RenderElement(Element* element, DecoratorDataHandle handle) override
    {
        EXPECT_EQ(data.at(handle), element->GetId());
        render(*element);
    }

    std::function<void(Element&)> render = [](Element&) {};
    std::map<DecoratorDataHandle, String> data;
    DecoratorDataHandle generated = 0;
    int decorators = 0;
    bool released = false;
};

class DecoratorTest : public RocketTest
{
protected:
    DecoratorTest()
    {
        // The list shows 30 pixels of three icons of 20 each: all of a, half of b, nothing of c.
        Show("div { height: 30px; overflow: auto } icon { display: block; height: 20px; background: red;"
             "any-decorator: preview } #cover { position: absolute; left: 0; top: 0; width: 9px; background: blue }",
             "<div id='cover'/><div id='list'><icon id='a'/><icon id='b'/><icon id='c'/></div><p id='text'>a</p>");
        // Gives up the caller's reference, so that the factory's is the last and Shutdown leads to
        // Release.
        Factory::RegisterDecoratorInstancer("preview", &m_instancer)->RemoveReference();
    }

    // Shutdown has to run here, because m_instancer is destroyed before the base class's
    // destructor starts.
    ~DecoratorTest() override
    {
        EXPECT_FALSE(m_instancer.released);
        Shutdown();
        EXPECT_TRUE(m_instancer.released);
        EXPECT_EQ(m_instancer.decorators, 0);
        EXPECT_TRUE(m_instancer.data.empty());
    }

    Instancer m_instancer;
};
} // namespace

TEST_F(DecoratorTest, OneRegisteredAfterTheLoadDrawsInPaintingOrderInsideTheClip)
{
    StringList rendered;
    m_instancer.render = [&](Element& element) {
        rendered.push_back(element.GetId());
        EXPECT_EQ(m_renderer.GetScissor(), (Area{0, 0, 400, 30}));
        // The cover lies over this pixel in the finished picture, so red proves that it isn't
        // painted yet.
        EXPECT_EQ(ColourAt(5, static_cast<int>(element.GetAbsoluteTop())), kRed) << "over its background alone";
    };

    Frame();
    Frame();
    EXPECT_THAT(rendered, ElementsAre("a", "b", "a", "b"));
    EXPECT_EQ(ColourAt(5, 5), kBlue);
}

TEST_F(DecoratorTest, AnElementKeepsItsDataWhileItIsInSight)
{
    Frame();
    m_context->ProcessMouseMove(50, 5, 0);
    m_context->ProcessMouseWheel(1, 0);
    Frame();
    // Scrolled to its end at 30, the list shows b and c. The data of a, handle 1, is released,
    // while b keeps handle 2.
    EXPECT_THAT(m_instancer.data, ElementsAre(testing::Pair(2U, "b"), testing::Pair(3U, "c")));

    Get("list").RemoveChild(&Get("c"));
    Frame();
    // Without c the content is 40 high and the offset falls to 10. That brings a back into sight,
    // with new data under handle 4.
    EXPECT_THAT(m_instancer.data, ElementsAre(testing::Pair(2U, "b"), testing::Pair(4U, "a")));
}

TEST_F(DecoratorTest, ADecoratorMayChangeOrCloseTheDocumentThatIsBeingRendered)
{
    m_instancer.render = [this](Element& element) {
        Get("text").SetInnerRML("new");
        element.UpdateLayout();
    };
    Frame();
    Frame();
    // One quad for each letter of "new".
    EXPECT_EQ(m_renderer.GetTexturedQuads().size(), 3U);

    m_instancer.render = [](Element& element) { element.GetOwnerDocument()->Close(); };
    // The document closes itself during the first frame; the second has nothing left to draw.
    Frame();
    Frame();
    EXPECT_TRUE(m_renderer.draws.empty());
}
