/*
 * Paints boxes into the display list and writes their geometry back to the elements. Before each
 * painting LitehtmlLayout clears all placements, so only boxes that litehtml then draws count as
 * displayed. For each box, draw comes before draw_children, which needs the scroll range and the
 * limited scroll position that draw has stored.
 */
#include "Layout/LayoutBox.h"

#include "Core/Text.h"
#include "Layout/Container.h"
#include "Paint/Shapes.h"

namespace Rocket::Core
{
namespace
{

constexpr int kScrollIndicatorMargin = 2;
// Keeps the thumb visible in very long content, unless the track itself is shorter.
constexpr int kMinScrollThumbLength = 24;

} // namespace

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

Rect LayoutBox::GetContentBox(int x, int y) const
{
    // The sums are made in 64 bits, as litehtml's coordinates could overflow an int.
    return Rect::FromSize(std::int64_t{x} + m_pos.x, std::int64_t{y} + m_pos.y, m_pos.width, m_pos.height);
}

std::vector<Rect> LayoutBox::GetBorderBoxes(int x, int y)
{
    // A block has one box, but inline content has one for each line it runs over, possibly none.
    // Those from litehtml already include padding and borders, so they aren't grown.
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
    // Background and borders go first, so that decorators and the image lie over them.
    html_tag::draw(list, x, y, clip);
    const std::vector<Rect> boxes = GetBorderBoxes(x, y);
    for (const Rect& box : boxes)
    {
        ListOf(list).AddHitArea(box, *m_source);
    }

    // An element that spans several lines can be hit on each of them, but its placement and
    // decorators use the first.
    const Rect box = boxes.empty() ? Rect() : boxes.front();
    const Rect frame = Rect().Grown(ToEdges(m_borders));
    // The client size leaves out the borders: a box 100 wide with 2px borders has a client width
    // of 96.
    const Vector2i clientSize(box.Width() - frame.Width(), box.Height() - frame.Height());
    m_source->m_placement = {true, {box.left, box.top}, clientSize, MeasureScrollRange()};
    // Content may have shrunk since the last painting: a position of 80 with a range of 50 becomes
    // 50.
    m_source->m_scrollTop = std::min(m_source->m_scrollTop, m_source->m_placement.scrollRange);

    for (const std::string& property : m_decoratorProperties)
    {
        ListOf(list).AddDecoration(box, *m_source, get_style_property(property.c_str(), false));
    }
    if (Texture* image = GetImage())
    {
        // The content box is also the tile, so the image is stretched to fill it.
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
    // Clipping to the padding box keeps scrolled content off the borders.
    const Rect paddingBox = GetContentBox(x, y).Grown(ToEdges(m_padding));
    ListOf(list).PushClip(paddingBox);
    html_tag::draw_children(list, x, LimitPixels(y) - m_source->m_scrollTop, clip, flag, zIndex);
    // litehtml calls this once for each drawing pass. Tying the indicator to one pass keeps its
    // translucent colours from being painted over themselves.
    if (flag == litehtml::draw_inlines && m_source->m_placement.scrollRange > 0)
    {
        PaintScrollIndicator(ListOf(list), paddingBox);
    }
    // Pairs with PushClip. If a step throws in between, this is skipped, but Paint then drops the
    // whole unfinished list.
    ListOf(list).PopClip();
}

// Content 300 high in a box of 120 gives a range of 180. Hidden overflow is clipped but has no
// range.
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
    // A width of 0 ends here. Beyond this point the track has a height, and draw_children has
    // checked that the range is above 0, so the divisions hold.
    if (track.IsEmpty())
    {
        return;
    }
    const std::int64_t range = m_source->m_placement.scrollRange;
    const std::int64_t room = track.Height();
    // The thumb takes the share of the track that the visible part has of the content. With room
    // 200 and range 200 it is 200 * 200 / 400 = 100 long, and scrolled by 50 it starts 100 * 50 /
    // 200 = 25 down.
    const std::int64_t length =
        std::min(room, std::max<std::int64_t>(room * room / (room + range), kMinScrollThumbLength));
    const Rect thumb =
        Rect::FromSize(track.left, track.top + (room - length) * m_source->m_scrollTop / range, width, length);

    // Spaces inside brackets don't split, so an rgba() colour stays whole. The thumb's colour
    // comes first; a missing track colour becomes transparent.
    auto colours = Split(get_style_property("scrollbar-color", true, "rgba(160,160,160,0.6)"), ' ');
    colours.resize(2, "transparent");
    const auto paint = [&](const Rect& box, std::string_view colour) {
        PaintBox(list, box, {width, width, width, width},
                 ToColour(litehtml::web_color::from_string(std::string(colour).c_str(), nullptr)));
    };
    // The track goes first, or it would cover the thumb.
    paint(track, colours[1]);
    paint(thumb, colours[0]);
}

} // namespace Rocket::Core
