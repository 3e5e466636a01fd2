#pragma once

#include "Layout/StyleRule.h"
#include "Paint/Resources.h"

#include <litehtml/litehtml.h>

#include <memory>
#include <string>
#include <vector>

namespace Rocket::Core
{

/// What the boxes of one document share.
struct BoxContext
{
    /// Counts one step of litehtml's work, and throws std::runtime_error when `stepsLeft` is used up: nested
    /// shrink-to-fit boxes and long descendant selectors take it exponential time.
    void Step();

    std::string path;
    Resources resources;
    std::vector<StyleRule> rules; ///< From the weakest to the strongest.
    std::int64_t stepsLeft = 0;
};

/// An element as litehtml sees it. It adds what litehtml lacks: scrolling, decorators and bounded work.
class LayoutBox final : public litehtml::html_tag
{
public:
    LayoutBox(const litehtml::document::ptr& document, Element& source, BoxContext& context);

    /// Brings the styles of this box and its descendants up to date, making the boxes of those that are displayed.
    /// `force` is for a new box and for a changed parent. Returns whether any style has changed.
    bool Restyle(bool force);
    /// Marks the elements of this box and its descendants as not displayed, until they are drawn again.
    void ClearPlacement();

    const char* get_style_property(const char* name, bool inherited, const char* fallback = nullptr) const override;
    void init_font() override;
    bool is_break() const override { return m_tag == "br"; }
    bool get_predefined_height(int& height) const override;
    using html_tag::select;
    int select(const litehtml::css_element_selector& selector, bool applyPseudo) override;
    int render(int x, int y, int maxWidth, bool secondPass) override;
    int place_element(const litehtml::element::ptr& child, int maxWidth) override;
    void draw(litehtml::uint_ptr list, int x, int y, const litehtml::position* clip) override;
    void draw_children(litehtml::uint_ptr list, int x, int y, const litehtml::position* clip, litehtml::draw_flag flag,
                       int zIndex) override;

private:
    std::vector<const StyleRule*> MatchRules();
    void ApplyStyle();
    void AddChildren();
    void AddText(std::string_view text);
    Texture* GetImage() const;
    void SizeToImage(Vector2i imageSize);
    /// What `box-sizing` takes off a stated height.
    int GetHeightInset() const;

    /// These take the origin of the parent's content.
    Rect GetContentBox(int x, int y) const;
    std::vector<Rect> GetBorderBoxes(int x, int y);

    int MeasureScrollRange();
    void PaintScrollIndicator(DisplayList& list, const Rect& paddingBox);

    Reference<Element> m_source;
    BoxContext& m_context;
    std::vector<const StyleRule*> m_candidates; ///< The rules that match, or might with other pseudo-classes.
    std::vector<const StyleRule*> m_matches;
    std::vector<std::string> m_decoratorProperties;
    bool m_hasCandidates = false;
    bool m_hasChildren = false;
};

} // namespace Rocket::Core
