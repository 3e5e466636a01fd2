#include "Layout/LayoutBox.h"

#include "Core/Text.h"
#include "Paint/Shapes.h"

#include <Rocket/Core/ElementText.h>

#include <litehtml/el_space.h>

#include <stdexcept>

namespace Rocket::Core
{
namespace
{

constexpr int kScrollIndicatorMargin = 2;
constexpr int kMinScrollThumbLength = 24;

Edges ToEdges(const litehtml::margins& edges)
{
    return {LimitPixels(edges.left), LimitPixels(edges.top), LimitPixels(edges.right), LimitPixels(edges.bottom)};
}

bool IsInPixels(const litehtml::css_length& length)
{
    return !length.is_predefined() && length.units() != litehtml::css_units_percentage;
}

int ToPixels(const litehtml::css_length& length)
{
    constexpr auto kLimit = static_cast<float>(LimitPixels(INT32_MAX));
    return length.val() > 0 ? static_cast<int>(std::min(length.val(), kLimit)) : 0;
}

} // namespace

StyleBlock::StyleBlock(const std::vector<Declaration>& declarations, const std::string& path)
{
    for (const auto& [name, value, important] : declarations)
    {
        // Given no element, litehtml leaves var() alone; it would expand a cyclic one for ever.
        style.add_property(name.c_str(), value.c_str(), path.c_str(), important, nullptr);
        if (name.ends_with("-decorator"))
        {
            decoratorProperties.push_back(name);
        }
    }
}

void BoxContext::Step()
{
    if (--stepsLeft < 0)
    {
        throw std::runtime_error("it is too complex");
    }
}

LayoutBox::LayoutBox(const litehtml::document::ptr& document, Element& source, BoxContext& context)
    : html_tag(document), m_source(&source), m_context(context)
{
    set_tagName(source.GetTagName().CString());
    for (const auto& [name, value] : source.m_attributes)
    {
        if (name != "style")
        {
            set_attr(name.CString(), value.Get<String>().CString());
        }
    }
}

bool LayoutBox::Restyle(bool force)
{
    std::vector<const StyleRule*> matches = MatchRules();
    force = force || matches != m_matches;
    if (force)
    {
        m_matches = std::move(matches);
        ApplyStyle();
    }
    if (m_display == litehtml::display_none)
    {
        return force;
    }
    if (!std::exchange(m_hasChildren, true))
    {
        AddChildren();
    }
    bool changed = force;
    for (const litehtml::element::ptr& child : m_children)
    {
        if (auto* box = dynamic_cast<LayoutBox*>(child.get()))
        {
            changed = box->Restyle(force) || changed;
        }
        else if (force)
        {
            child->parse_styles(true);
        }
    }
    return changed;
}

void LayoutBox::ClearPlacement()
{
    m_source->m_placement = {};
    for (const litehtml::element::ptr& child : m_children)
    {
        if (auto* box = dynamic_cast<LayoutBox*>(child.get()))
        {
            box->ClearPlacement();
        }
    }
}

std::vector<const StyleRule*> LayoutBox::MatchRules()
{
    m_pseudo_classes.clear();
    for (const String& name : m_source->m_pseudoClasses)
    {
        m_pseudo_classes.emplace_back(name.CString());
    }
    if (!std::exchange(m_hasCandidates, true))
    {
        constexpr int kGenerated = litehtml::select_match_with_before | litehtml::select_match_with_after;
        for (const StyleRule& rule : m_context.rules)
        {
            if (const int match = select(*rule.selector, false); match != 0 && (match & kGenerated) == 0)
            {
                m_candidates.push_back(&rule);
            }
        }
    }
    std::vector<const StyleRule*> matches = m_candidates;
    std::erase_if(matches, [this](const StyleRule* rule) { return select(*rule->selector, true) == 0; });
    return matches;
}

void LayoutBox::ApplyStyle()
{
    m_style.clear();
    m_decoratorProperties.clear();
    const auto apply = [this](const StyleBlock& block) {
        m_style.combine(block.style);
        for (const std::string& property : block.decoratorProperties)
        {
            if (std::ranges::count(m_decoratorProperties, property) == 0)
            {
                m_decoratorProperties.push_back(property);
            }
        }
    };
    for (const StyleRule* rule : m_matches)
    {
        apply(*rule->block);
    }
    apply({ReadDeclarations(m_source->GetAttribute<String>("style", "").CString()), m_context.path});
    for (const auto& [name, value] : m_source->m_properties)
    {
        apply({ReadDeclarations((name + ":" + value.Get<String>()).CString()), m_context.path});
    }
    parse_styles(true);
    if (const Texture* image = GetImage(); image && !image->GetArea().IsEmpty())
    {
        SizeToImage(image->GetSize());
    }
}

void LayoutBox::AddChildren()
{
    for (const Reference<Element>& child : m_source->m_children)
    {
        if (const auto* text = dynamic_cast<const ElementText*>(child.Get()))
        {
            AddText(text->GetText().CString());
        }
        else
        {
            appendChild(std::make_shared<LayoutBox>(get_document(), *child, m_context));
        }
    }
}

void LayoutBox::AddText(std::string_view text)
{
    while (!text.empty())
    {
        const std::size_t wordLength = text.find_first_of(kWhiteSpace);
        const std::string piece(text.substr(0, std::max<std::size_t>(wordLength, 1)));
        if (wordLength == 0)
        {
            appendChild(std::make_shared<litehtml::el_space>(piece.c_str(), get_document()));
        }
        else
        {
            appendChild(std::make_shared<litehtml::el_text>(piece.c_str(), get_document()));
        }
        text.remove_prefix(piece.size());
    }
}

Texture* LayoutBox::GetImage() const
{
    const char* path = m_tag == "img" ? get_attr("src") : nullptr;
    return path ? &m_context.resources.GetImage(m_context.path, path) : nullptr;
}

void LayoutBox::SizeToImage(Vector2i imageSize)
{
    const auto width = static_cast<float>(imageSize.x);
    const auto height = static_cast<float>(imageSize.y);
    if (m_css_width.is_predefined())
    {
        m_css_width = IsInPixels(m_css_height) ? m_css_height.val() * width / height : width;
    }
    if (m_css_height.is_predefined())
    {
        m_css_height = IsInPixels(m_css_width) ? m_css_width.val() * height / width : height;
    }
}

const char* LayoutBox::get_style_property(const char* name, bool inherited, const char* fallback) const
{
    const char* value = html_tag::get_style_property(name, inherited, fallback);
    // litehtml's tables rely on repairs to the tree that only its own HTML parser makes.
    const bool isDisplay = value && std::string_view(name) == "display";
    return isDisplay && !litehtml::value_in_list(value, "none;inline;inline-block") ? "block" : value;
}

void LayoutBox::init_font()
{
    html_tag::init_font();
    m_font_size = std::clamp(m_font_size, 1, Font::kMaxSize);
}

int LayoutBox::GetHeightInset() const
{
    const Rect frame = Rect().Grown(ToEdges(m_padding)).Grown(ToEdges(m_borders));
    return m_box_sizing == litehtml::box_sizing_border_box ? frame.Height() : 0;
}

bool LayoutBox::get_predefined_height(int& height) const
{
    const bool stated = html_tag::get_predefined_height(height);
    if (stated)
    {
        // litehtml applies box-sizing to a stated width, but not to a stated height.
        height = std::max(LimitPixels(height) - GetHeightInset(), 0);
    }
    return stated;
}

int LayoutBox::select(const litehtml::css_element_selector& selector, bool applyPseudo)
{
    m_context.Step();
    return html_tag::select(selector, applyPseudo);
}

int LayoutBox::render(int x, int y, int maxWidth, bool secondPass)
{
    m_context.Step();
    const int width = html_tag::render(x, y, maxWidth, secondPass);
    if (IsInPixels(m_css_max_height))
    {
        m_pos.height = std::min(m_pos.height, std::max(ToPixels(m_css_max_height) - GetHeightInset(), 0));
    }
    return width;
}

int LayoutBox::place_element(const litehtml::element::ptr& child, int maxWidth)
{
    m_context.Step();
    return html_tag::place_element(child, maxWidth);
}

Rect LayoutBox::GetContentBox(int x, int y) const
{
    return Rect::FromSize(std::int64_t{x} + m_pos.x, std::int64_t{y} + m_pos.y, m_pos.width, m_pos.height);
}

std::vector<Rect> LayoutBox::GetBorderBoxes(int x, int y)
{
    if (m_display != litehtml::display_inline)
    {
        return {GetContentBox(x, y).Grown(ToEdges(m_padding)).Grown(ToEdges(m_borders))};
    }
    litehtml::position::vector lines;
    get_inline_boxes(lines);
    std::vector<Rect> boxes;
    for (const litehtml::position& line : lines)
    {
        boxes.push_back(Rect::FromSize(std::int64_t{x} + line.x, std::int64_t{y} + line.y, line.width, line.height));
    }
    return boxes;
}

void LayoutBox::draw(litehtml::uint_ptr list, int x, int y, const litehtml::position* clip)
{
    html_tag::draw(list, x, y, clip);
    const std::vector<Rect> boxes = GetBorderBoxes(x, y);
    for (const Rect& box : boxes)
    {
        ListOf(list).AddHitArea(box, *m_source);
    }

    const Rect box = boxes.empty() ? Rect() : boxes.front();
    const Rect frame = Rect().Grown(ToEdges(m_borders));
    const Vector2i clientSize(box.Width() - frame.Width(), box.Height() - frame.Height());
    m_source->m_placement = {true, {box.left, box.top}, clientSize, MeasureScrollRange()};
    m_source->m_scrollTop = std::min(m_source->m_scrollTop, m_source->m_placement.scrollRange);

    for (const std::string& property : m_decoratorProperties)
    {
        ListOf(list).AddDecoration(box, *m_source, get_style_property(property.c_str(), false));
    }
    if (Texture* image = GetImage())
    {
        PaintImage(ListOf(list), *image, GetContentBox(x, y), GetContentBox(x, y), false, false);
    }
}

void LayoutBox::draw_children(litehtml::uint_ptr list, int x, int y, const litehtml::position* clip,
                              litehtml::draw_flag flag, int zIndex)
{
    m_context.Step();
    if (m_overflow == litehtml::overflow_visible || m_display == litehtml::display_inline)
    {
        html_tag::draw_children(list, x, y, clip, flag, zIndex);
        return;
    }
    const Rect paddingBox = GetContentBox(x, y).Grown(ToEdges(m_padding));
    ListOf(list).PushClip(paddingBox);
    html_tag::draw_children(list, x, LimitPixels(y) - m_source->m_scrollTop, clip, flag, zIndex);
    if (flag == litehtml::draw_inlines && m_source->m_placement.scrollRange > 0)
    {
        PaintScrollIndicator(ListOf(list), paddingBox);
    }
    ListOf(list).PopClip();
}

int LayoutBox::MeasureScrollRange()
{
    const bool scrolls = m_overflow == litehtml::overflow_auto || m_overflow == litehtml::overflow_scroll;
    if (!scrolls || m_display == litehtml::display_inline)
    {
        return 0;
    }
    litehtml::size content;
    for (const litehtml::element::ptr& child : m_children)
    {
        child->calc_document_size(content);
    }
    return std::max(LimitPixels(std::int64_t{content.height} - m_pos.height), 0);
}

void LayoutBox::PaintScrollIndicator(DisplayList& list, const Rect& paddingBox)
{
    const int width =
        LimitPixels(get_document()->cvt_units(get_style_property("scrollbar-width", true, "6px"), m_font_size));
    const int right = paddingBox.right - kScrollIndicatorMargin;
    const Rect track{right - width, paddingBox.top + kScrollIndicatorMargin, right,
                     paddingBox.bottom - kScrollIndicatorMargin};
    if (track.IsEmpty())
    {
        return;
    }
    const std::int64_t range = m_source->m_placement.scrollRange;
    const std::int64_t room = track.Height();
    const std::int64_t length =
        std::min(room, std::max<std::int64_t>(room * room / (room + range), kMinScrollThumbLength));
    const Rect thumb =
        Rect::FromSize(track.left, track.top + (room - length) * m_source->m_scrollTop / range, width, length);

    auto colours = Split(get_style_property("scrollbar-color", true, "rgba(160,160,160,0.6)"), ' ');
    colours.resize(2, "transparent");
    const auto paint = [&](const Rect& box, std::string_view colour) {
        PaintBox(list, box, {width, width, width, width},
                 ToColour(litehtml::web_color::from_string(std::string(colour).c_str(), nullptr)));
    };
    paint(track, colours[1]);
    paint(thumb, colours[0]);
}

} // namespace Rocket::Core
