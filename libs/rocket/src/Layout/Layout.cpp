#include "Layout/Layout.h"

#include "Layout/Container.h"
#include "Layout/LayoutBox.h"

#include <Rocket/Core/Log.h>

#include <exception>

namespace Rocket::Core
{
namespace
{

/// The work that a refresh may take, several times what a sound document does; see BoxContext::Step.
constexpr std::int64_t kStepsPerDocument = 200'000;
constexpr std::int64_t kStepsPerElement = 200;
constexpr std::int64_t kStepsPerElementAndRule = 8;

std::int64_t CountElements(const Element& element)
{
    std::int64_t count = 1;
    for (int i = 0; i < element.GetNumChildren(); ++i)
    {
        count += CountElements(*element.GetChild(i));
    }
    return count;
}

class LitehtmlLayout final : public Layout
{
public:
    LitehtmlLayout(Element& body, const std::string& path, const StyleSheet& styles, Vector2i size,
                   RenderInterface& renderer)
        : m_body(&body), m_renderer(renderer),
          m_viewport(Rect::FromSize(0, 0, size.x, size.y)), m_context{path, Resources(renderer), {}},
          m_container(m_context.resources, size), m_list(MakeList())
    {
        AppendRules(m_context.rules, StyleSheet::Defaults());
        AppendRules(m_context.rules, styles);
        m_rootStyle.load_master_stylesheet("html { display: block; height: 100% }");
    }

    void Invalidate(Change change) override { m_change = std::max(m_change, change); }

    void Refresh() override
    {
        // The rest of a list that is being rendered needs its textures as they are.
        if (m_change == Change::None || m_rendering)
        {
            return;
        }
        try
        {
            CatchUp(std::exchange(m_change, Change::None));
        }
        catch (const std::exception& error)
        {
            Log::Message(Log::LT_ERROR, "%s: the document can't be laid out: %s", m_context.path.c_str(), error.what());
            DropBoxes();
            m_list = MakeList();
        }
    }

    void Render() override
    {
        Refresh();
        m_rendering = true;
        m_list->Render();
        m_rendering = false;
    }

    Element* ElementAt(Vector2i point) override
    {
        // Hover styles can wait for the frame, or a burst of mouse moves would pay for each row that it crosses.
        if (m_change > Change::PseudoClass)
        {
            Refresh();
        }
        return m_list->ElementAt(point);
    }

private:
    std::unique_ptr<DisplayList> MakeList() const { return std::make_unique<DisplayList>(m_renderer, m_viewport); }

    void CatchUp(Change change)
    {
        const std::int64_t perElement = kStepsPerElement + kStepsPerElementAndRule * std::ssize(m_context.rules);
        m_context.stepsLeft = kStepsPerDocument + CountElements(*m_body) * perElement;
        if (change == Change::Tree)
        {
            Rebuild();
        }
        const bool restyled = m_bodyBox && m_bodyBox->Restyle(change == Change::Tree);
        if (restyled)
        {
            m_document->render(m_viewport.Width());
        }
        if (restyled || (m_bodyBox && change == Change::Scroll))
        {
            Paint();
        }
    }

    void DropBoxes()
    {
        if (m_bodyBox)
        {
            m_bodyBox->ClearPlacement();
        }
        m_bodyBox = nullptr;
        m_document = nullptr;
    }

    /// litehtml only makes a root from HTML, whose parser would rearrange RML; so the boxes go into an empty page.
    void Rebuild()
    {
        DropBoxes();
        m_document = litehtml::document::createFromUTF8("", &m_container, &m_rootStyle);
        m_bodyBox = std::make_shared<LayoutBox>(m_document, *m_body, m_context);
        m_document->root()->clearRecursive();
        m_document->root()->appendChild(m_bodyBox);
    }

    void Paint()
    {
        std::unique_ptr<DisplayList> list = MakeList();
        m_bodyBox->ClearPlacement();
        m_document->draw(reinterpret_cast<litehtml::uint_ptr>(list.get()), 0, 0, nullptr);
        list->InheritDecorations(*m_list);
        m_list.swap(list);
    }

    Reference<Element> m_body;
    RenderInterface& m_renderer;
    Rect m_viewport;
    BoxContext m_context;
    Container m_container;
    litehtml::context m_rootStyle;
    litehtml::document::ptr m_document;
    std::shared_ptr<LayoutBox> m_bodyBox; ///< Null before the first refresh, and after one that failed.
    std::unique_ptr<DisplayList> m_list;
    Change m_change = Change::Tree;
    bool m_rendering = false;
};

} // namespace

std::shared_ptr<Layout> Layout::Create(Element& body, const std::string& path, const StyleSheet& styles, Vector2i size,
                                       RenderInterface& renderer)
{
    return std::make_shared<LitehtmlLayout>(body, path, styles, size, renderer);
}

} // namespace Rocket::Core
