/*
 * Builds boxes from a document's elements and corrects the sizes that litehtml gives them. The
 * constructor copies the tag and attributes; children follow later, when Restyle first finds the
 * box displayed. Layout work is counted in the shared BoxContext, and running out throws through
 * litehtml up to LitehtmlLayout::Refresh.
 */
#include "Layout/LayoutBox.h"

#include "Core/Text.h"
#include "Layout/Container.h"

#include <Rocket/Core/ElementText.h>

#include <litehtml/el_space.h>

#include <stdexcept>

namespace Rocket::Core
{
namespace
{

// Anything that is neither a keyword such as auto nor a percentage counts as pixels, since
// litehtml has converted units such as em when it parsed the style.
bool IsInPixels(const litehtml::css_length& length)
{
    return !length.is_predefined() && length.units() != litehtml::css_units_percentage;
}

int ToPixels(const litehtml::css_length& length)
{
    constexpr auto kLimit = static_cast<float>(LimitPixels(INT32_MAX));
    // The limit is applied as a float, because converting a float that is out of range to int is
    // undefined. Negative values and NaN fail the comparison and give 0.
    return length.val() > 0 ? static_cast<int>(std::min(length.val(), kLimit)) : 0;
}

} // namespace

void BoxContext::Step()
{
    // With one step left, the first call passes and the second throws. Later calls go on throwing
    // until CatchUp sets a new budget.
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
        // ApplyStyle reads this attribute from the element each time; a copy would keep the value
        // it had when the box was made.
        if (name != "style")
        {
            set_attr(name.CString(), value.Get<String>().CString());
        }
    }
}

// Must run once per box, or the children would be there twice; Restyle guards it with
// m_hasChildren. New boxes have no style until Restyle visits them.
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
        // A leading space gives length 0, raised to 1 to take that one character. Without any
        // space the length is npos, and substr takes the rest. So "hi you" becomes "hi", " " and
        // "you".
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

// Divides by both sides of the image, so ApplyStyle calls it only if the image's area isn't empty.
// For a 200 by 100 image with a height of 50px and no width, the width becomes 50 * 200 / 100 =
// 100. With neither stated, the width becomes 200 and the height follows from it.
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

int LayoutBox::GetHeightInset() const
{
    // Growing an empty rectangle sums both sides: 10px of padding and 2px of border all round make
    // a height of 24.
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

int LayoutBox::render(int x, int y, int maxWidth, bool secondPass)
{
    m_context.Step();
    const int width = html_tag::render(x, y, maxWidth, secondPass);
    if (IsInPixels(m_css_max_height))
    {
        // The limit applies to the content height, so border-box insets come off first. What no
        // longer fits becomes scroll range in MeasureScrollRange.
        m_pos.height = std::min(m_pos.height, std::max(ToPixels(m_css_max_height) - GetHeightInset(), 0));
    }
    return width;
}

int LayoutBox::place_element(const litehtml::element::ptr& child, int maxWidth)
{
    // Words and spaces are placed too, and they aren't LayoutBoxes whose render would be counted.
    m_context.Step();
    return html_tag::place_element(child, maxWidth);
}

} // namespace Rocket::Core
