/*
 * Answers litehtml's callbacks: questions about text and images go to the fonts and textures in
 * Resources, and drawing calls become shapes in a display list. Both handles that litehtml carries
 * are pointers cast to integers. A font handle is made in create_font and read back through
 * FontOf; a device context is read back through ListOf.
 */
#include "Layout/Container.h"

#include "Core/Text.h"
#include "Paint/Shapes.h"

namespace Rocket::Core
{
namespace
{

constexpr int kDefaultFontSize = 16;
constexpr int kBoldWeight = 600;
constexpr int kPixelsPerInch = 96;
constexpr int kPointsPerInch = 72;

// Keeps the horizontal radius of each corner, so an elliptical 10px / 20px corner is drawn with
// 10. The corners go clockwise from the top left.
Radii ToRadii(const litehtml::border_radiuses& radii)
{
    return {radii.top_left_x, radii.top_right_x, radii.bottom_right_x, radii.bottom_left_x};
}

// The comparison relies on the order of litehtml's enum, where none and hidden come before the
// visible styles. A side that is 3px wide but has style none counts as 0.
int WidthOf(const litehtml::border& border)
{
    return border.width > 0 && border.style > litehtml::border_style_hidden ? LimitPixels(border.width) : 0;
}

Font& FontOf(litehtml::uint_ptr handle)
{
    return *reinterpret_cast<Font*>(handle);
}

} // namespace

// The handle stays usable only as long as Resources keeps the font, since delete_font does
// nothing. An ascent of 13 and a descent of 4 give a height of 17 and, rounded down, an x-height
// of 6.
litehtml::uint_ptr Container::create_font(const char* families, int size, int weight, litehtml::font_style style,
                                          unsigned, litehtml::font_metrics* metrics)
{
    Font& font = m_resources.GetFont(families, size, weight >= kBoldWeight, style == litehtml::fontStyleItalic);
    metrics->ascent = font.GetAscent();
    metrics->descent = font.GetDescent();
    metrics->height = font.GetAscent() + font.GetDescent();
    metrics->x_height = font.GetAscent() / 2;
    metrics->draw_spaces = false;
    return reinterpret_cast<litehtml::uint_ptr>(&font);
}

int Container::text_width(const char* text, litehtml::uint_ptr font)
{
    return font ? FontOf(font).Measure(text) : 0;
}

void Container::draw_text(litehtml::uint_ptr list, const char* text, litehtml::uint_ptr font,
                          litehtml::web_color colour, const litehtml::position& box)
{
    if (font)
    {
        FontOf(font).Paint(ListOf(list), text, ToRect(box), ToColour(colour));
    }
}

void Container::transform_text(std::string& text, litehtml::text_transform transform)
{
    // Capitalize touches one leading byte, which is enough because LayoutBox::AddText makes each
    // word a text of its own. An empty text passes through unchanged.
    const std::size_t length = transform == litehtml::text_transform_capitalize ? 1 : text.size();
    const std::string head = text.substr(0, length);
    text.replace(0, length, transform == litehtml::text_transform_lowercase ? ToLower(head) : ToUpper(head));
}

void Container::get_image_size(const char* path, const char* referrer, litehtml::size& size)
{
    const Vector2i imageSize = m_resources.GetImage(referrer ? referrer : "", path).GetSize();
    size.width = imageSize.x;
    size.height = imageSize.y;
}

void Container::draw_background(litehtml::uint_ptr list, const litehtml::background_paint& paint)
{
    const Rect area = ToRect(paint.clip_box);
    // The colour goes first, so that the image lies over it.
    PaintBox(ListOf(list), area, ToRadii(paint.border_radius), ToColour(paint.color));
    if (!paint.image.empty())
    {
        const bool repeats = paint.repeat == litehtml::background_repeat_repeat;
        PaintImage(ListOf(list), m_resources.GetImage(paint.baseurl, paint.image), area,
                   Rect::FromSize(paint.position_x, paint.position_y, paint.image_size.width, paint.image_size.height),
                   repeats || paint.repeat == litehtml::background_repeat_repeat_x,
                   repeats || paint.repeat == litehtml::background_repeat_repeat_y);
    }
}

void Container::draw_borders(litehtml::uint_ptr list, const litehtml::borders& borders, const litehtml::position& box,
                             bool)
{
    // The binding follows the order in which litehtml declares the members. Below, widths are
    // passed from the left side but colours from the top; swapping either list would mix up the
    // sides.
    const auto& [left, top, right, bottom, radii] = borders;
    PaintBorder(ListOf(list), ToRect(box), ToRadii(radii),
                {WidthOf(left), WidthOf(top), WidthOf(right), WidthOf(bottom)},
                {ToColour(top.color), ToColour(right.color), ToColour(bottom.color), ToColour(left.color)});
}

int Container::pt_to_px(int points) const
{
    // Multiplying before dividing keeps the fraction until the end: 12 points are 1152 / 72 = 16
    // pixels, and 10 points are 13.
    return LimitPixels(points) * kPixelsPerInch / kPointsPerInch;
}

int Container::get_default_font_size() const
{
    return kDefaultFontSize;
}

void Container::get_media_features(litehtml::media_features& media) const
{
    media.width = m_size.x;
    media.height = m_size.y;
}

} // namespace Rocket::Core
