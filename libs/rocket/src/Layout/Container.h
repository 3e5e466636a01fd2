/*
 * Converts litehtml's value types to the library's, and declares the container through which
 * litehtml measures and paints. A container serves one viewport size and borrows its Resources.
 * The conversions are inline here because the painting code of LayoutBox uses them too.
 */
#pragma once

#include "Paint/Resources.h"

#include <litehtml/litehtml.h>

#include <string>

namespace Rocket::Core
{

/// The display list that litehtml's drawing calls carry as their device context.
inline DisplayList& ListOf(litehtml::uint_ptr deviceContext)
{
    // The cast holds only for a handle made from a DisplayList pointer, as LitehtmlLayout::Paint
    // does when it starts a drawing.
    return *reinterpret_cast<DisplayList*>(deviceContext);
}

// litehtml gives a corner and a size, while Rect keeps edges: x 10 with width 30 becomes left 10
// and right 40.
inline Rect ToRect(const litehtml::position& area)
{
    return Rect::FromSize(area.x, area.y, area.width, area.height);
}

// Serves padding as well as border widths, which litehtml both keeps as margins. Each side is
// limited by itself.
inline Edges ToEdges(const litehtml::margins& edges)
{
    return {LimitPixels(edges.left), LimitPixels(edges.top), LimitPixels(edges.right), LimitPixels(edges.bottom)};
}

// Channels are passed by name, so the order in which web_color stores them doesn't matter.
inline Colourb ToColour(const litehtml::web_color& colour)
{
    return {colour.red, colour.green, colour.blue, colour.alpha};
}

/// Answers litehtml's questions, and turns its drawing into a display list.
class Container final : public litehtml::document_container
{
public:
    Container(Resources& resources, Vector2i size) : m_resources(resources), m_size(size) {}

    litehtml::uint_ptr create_font(const char* families, int size, int weight, litehtml::font_style style, unsigned,
                                   litehtml::font_metrics* metrics) override;
    // Returns 0 for a null font handle, and draw_text then draws nothing.
    int text_width(const char* text, litehtml::uint_ptr font) override;
    void draw_text(litehtml::uint_ptr list, const char* text, litehtml::uint_ptr font, litehtml::web_color colour,
                   const litehtml::position& box) override;
    void transform_text(std::string& text, litehtml::text_transform transform) override;
    void get_image_size(const char* path, const char* referrer, litehtml::size& size) override;
    void draw_background(litehtml::uint_ptr list, const litehtml::background_paint& paint) override;
    void draw_borders(litehtml::uint_ptr list, const litehtml::borders& borders, const litehtml::position& box,
                      bool) override;
    int pt_to_px(int points) const override;
    int get_default_font_size() const override;
    const char* get_default_font_name() const override { return ""; }
    // The same size answers media queries in get_media_features, so both see one viewport.
    void get_client_rect(litehtml::position& client) const override { client = {0, 0, m_size.x, m_size.y}; }
    void get_media_features(litehtml::media_features& media) const override;

    // Resources owns fonts and images, LayoutBox clips, and the rest is for web pages.
    void delete_font(litehtml::uint_ptr) override {}
    // Nothing is fetched ahead: get_image_size and draw_background ask Resources for the image
    // when they need it.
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
        // Null makes litehtml create its own element. The LayoutBox objects don't come from here;
        // they are appended to the page by hand.
        return nullptr;
    }

private:
    // Must outlive the container. LitehtmlLayout ensures this by declaring its BoxContext before
    // its container.
    Resources& m_resources;
    Vector2i m_size;
};

} // namespace Rocket::Core
