#include "Layout/Layout.h"

#include "Core/Text.h"
#include "Layout/LayoutBox.h"
#include "Paint/Shapes.h"

#include <Rocket/Core/Log.h>

#include <exception>

namespace Rocket::Core
{
namespace
{

constexpr int kDefaultFontSize = 16;
constexpr int kBoldWeight = 600;
constexpr int kPixelsPerInch = 96;
constexpr int kPointsPerInch = 72;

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

/// Appends the rules of a sheet in the order of the cascade.
void AppendRules(std::vector<StyleRule>& rules, const StyleSheet& sheet)
{
    const std::ptrdiff_t first = std::ssize(rules);
    for (const StyleSheet::Rule& rule : sheet.rules)
    {
        const auto block = std::make_shared<const StyleBlock>(rule.declarations, rule.path);
        for (const std::string& text : rule.selectors)
        {
            const auto selector = std::make_shared<litehtml::css_selector>(nullptr, rule.path);
            if (selector->parse(text))
            {
                selector->calc_specificity();
                rules.push_back({selector, block});
            }
        }
    }
    std::stable_sort(rules.begin() + first, rules.end(), [](const StyleRule& a, const StyleRule& b) {
        return a.selector->m_specificity < b.selector->m_specificity;
    });
}

Radii ToRadii(const litehtml::border_radiuses& radii)
{
    return {radii.top_left_x, radii.top_right_x, radii.bottom_right_x, radii.bottom_left_x};
}

int WidthOf(const litehtml::border& border)
{
    return border.width > 0 && border.style > litehtml::border_style_hidden ? LimitPixels(border.width) : 0;
}

Font& FontOf(litehtml::uint_ptr handle)
{
    return *reinterpret_cast<Font*>(handle);
}

/// Answers litehtml's questions, and turns its drawing into a display list.
class Container final : public litehtml::document_container
{
public:
    Container(Resources& resources, Vector2i size) : m_resources(resources), m_size(size) {}

    litehtml::uint_ptr create_font(const char* families, int size, int weight, litehtml::font_style style, unsigned,
                                   litehtml::font_metrics* metrics) override
    {
        Font& font = m_resources.GetFont(families, size, weight >= kBoldWeight, style == litehtml::fontStyleItalic);
        metrics->ascent = font.GetAscent();
        metrics->descent = font.GetDescent();
        metrics->height = font.GetAscent() + font.GetDescent();
        metrics->x_height = font.GetAscent() / 2;
        metrics->draw_spaces = false;
        return reinterpret_cast<litehtml::uint_ptr>(&font);
    }

    int text_width(const char* text, litehtml::uint_ptr font) override { return font ? FontOf(font).Measure(text) : 0; }

    void draw_text(litehtml::uint_ptr list, const char* text, litehtml::uint_ptr font, litehtml::web_color colour,
                   const litehtml::position& box) override
    {
        if (font)
        {
            FontOf(font).Paint(ListOf(list), text, ToRect(box), ToColour(colour));
        }
    }

    void transform_text(std::string& text, litehtml::text_transform transform) override
    {
        const std::size_t length = transform == litehtml::text_transform_capitalize ? 1 : text.size();
        const std::string head = text.substr(0, length);
        text.replace(0, length, transform == litehtml::text_transform_lowercase ? ToLower(head) : ToUpper(head));
    }

    void get_image_size(const char* path, const char* referrer, litehtml::size& size) override
    {
        const Vector2i imageSize = m_resources.GetImage(referrer ? referrer : "", path).GetSize();
        size.width = imageSize.x;
        size.height = imageSize.y;
    }

    void draw_background(litehtml::uint_ptr list, const litehtml::background_paint& paint) override
    {
        const Rect area = ToRect(paint.clip_box);
        PaintBox(ListOf(list), area, ToRadii(paint.border_radius), ToColour(paint.color));
        if (!paint.image.empty())
        {
            const bool repeats = paint.repeat == litehtml::background_repeat_repeat;
            PaintImage(
                ListOf(list), m_resources.GetImage(paint.baseurl, paint.image), area,
                Rect::FromSize(paint.position_x, paint.position_y, paint.image_size.width, paint.image_size.height),
                repeats || paint.repeat == litehtml::background_repeat_repeat_x,
                repeats || paint.repeat == litehtml::background_repeat_repeat_y);
        }
    }

    void draw_borders(litehtml::uint_ptr list, const litehtml::borders& borders, const litehtml::position& box,
                      bool) override
    {
        const auto& [left, top, right, bottom, radii] = borders;
        PaintBorder(ListOf(list), ToRect(box), ToRadii(radii),
                    {WidthOf(left), WidthOf(top), WidthOf(right), WidthOf(bottom)},
                    {ToColour(top.color), ToColour(right.color), ToColour(bottom.color), ToColour(left.color)});
    }

    int pt_to_px(int points) const override { return LimitPixels(points) * kPixelsPerInch / kPointsPerInch; }
    int get_default_font_size() const override { return kDefaultFontSize; }
    const char* get_default_font_name() const override { return ""; }
    void get_client_rect(litehtml::position& client) const override { client = {0, 0, m_size.x, m_size.y}; }

    void get_media_features(litehtml::media_features& media) const override
    {
        media.width = m_size.x;
        media.height = m_size.y;
    }

    // Resources owns fonts and images, LayoutBox clips, and the rest is for web pages.
    void delete_font(litehtml::uint_ptr) override {}
    void load_image(const char*, const char*, bool) override {}
    void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool, bool) override {}
    void del_clip() override {}
    void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker&) override {}
    void set_caption(const char*) override {}
    void set_base_url(const char*) override {}
    void link(const litehtml::document::ptr&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const char*, const litehtml::element::ptr&) override {}
    void set_cursor(const char*) override {}
    void import_css(std::string&, const std::string&, std::string&) override {}
    void get_language(std::string&, std::string&) const override {}
    litehtml::element::ptr create_element(const char*, const litehtml::string_map&,
                                          const litehtml::document::ptr&) override
    {
        return nullptr;
    }

private:
    Resources& m_resources;
    Vector2i m_size;
};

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
        if (m_change == Change::None)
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
        // A decorator may cause a refresh, which replaces the list.
        std::shared_ptr(m_list)->Render();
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
    std::shared_ptr<DisplayList> MakeList() const { return std::make_shared<DisplayList>(m_renderer, m_viewport); }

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
        std::shared_ptr<DisplayList> list = MakeList();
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
    std::shared_ptr<DisplayList> m_list;
    Change m_change = Change::Tree;
};

} // namespace

std::shared_ptr<Layout> Layout::Create(Element& body, const std::string& path, const StyleSheet& styles, Vector2i size,
                                       RenderInterface& renderer)
{
    return std::make_shared<LitehtmlLayout>(body, path, styles, size, renderer);
}

} // namespace Rocket::Core
