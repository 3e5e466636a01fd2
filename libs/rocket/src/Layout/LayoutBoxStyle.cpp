/*
 * Decides which rules apply to each box and turns them into litehtml's style. Restyle walks down
 * from a box: it matches the rules, rebuilds the style only if the matches differ or the parent
 * changed, and then visits the children. Parents must come first, since children inherit from them
 * and selectors such as .row:hover span read an ancestor's pseudo-classes.
 */
#include "Layout/LayoutBox.h"

#include <algorithm>
#include <utility>

namespace Rocket::Core
{

bool LayoutBox::Restyle(bool force)
{
    std::vector<const StyleRule*> matches = MatchRules();
    // Comparing pointers is enough, as the rule list doesn't change once the layout is
    // constructed. A new box that no rule matches has two equal, empty lists, so it depends on
    // force for its first style.
    force = force || matches != m_matches;
    if (force)
    {
        m_matches = std::move(matches);
        ApplyStyle();
    }
    // Descendants may go stale here. Once other matches display the box again, force is set and
    // they are all brought up to date.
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
            // Restyle stands on the left so that it runs for every child; the other way round, one
            // change would skip the remaining siblings.
            changed = box->Restyle(force) || changed;
        }
        else if (force)
        {
            // Text has no rules of its own, but takes its font from the parent.
            child->parse_styles(true);
        }
    }
    return changed;
}

std::vector<const StyleRule*> LayoutBox::MatchRules()
{
    m_pseudo_classes.clear();
    for (const String& name : m_source->m_pseudoClasses)
    {
        m_pseudo_classes.emplace_back(name.CString());
    }
    // The first pass ignores pseudo-classes, so a :hover rule stays a candidate while the element
    // isn't hovered. Later calls test only these candidates instead of the whole list.
    if (!std::exchange(m_hasCandidates, true))
    {
        constexpr int kGenerated = litehtml::select_match_with_before | litehtml::select_match_with_after;
        for (const StyleRule& rule : m_context.rules)
        {
            // Rules for ::before and ::after are left out, as they would otherwise style the
            // element itself.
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
            // Several rules may set one decorator; listing it twice would paint it twice. Its
            // value is looked up when drawing, after all rules have been combined.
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
    // Later blocks override earlier ones, except where those are important: first the rules, then
    // the style attribute, then the properties set on the element.
    apply({ReadDeclarations(m_source->GetAttribute<String>("style", "").CString()), m_context.path});
    for (const auto& [name, value] : m_source->m_properties)
    {
        apply({ReadDeclarations((name + ":" + value.Get<String>()).CString()), m_context.path});
    }
    // Must precede SizeToImage, which fills in only the sizes that the parsed style leaves open.
    parse_styles(true);
    if (const Texture* image = GetImage(); image && !image->GetArea().IsEmpty())
    {
        SizeToImage(image->GetSize());
    }
}

int LayoutBox::select(const litehtml::css_element_selector& selector, bool applyPseudo)
{
    m_context.Step();
    return html_tag::select(selector, applyPseudo);
}

const char* LayoutBox::get_style_property(const char* name, bool inherited, const char* fallback) const
{
    const char* value = html_tag::get_style_property(name, inherited, fallback);
    // litehtml's tables rely on repairs to the tree that only its own HTML parser makes.
    const bool isDisplay = value && std::string_view(name) == "display";
    // Other values, such as table or list-item, become block.
    return isDisplay && !litehtml::value_in_list(value, "none;inline;inline-block") ? "block" : value;
}

void LayoutBox::init_font()
{
    html_tag::init_font();
    // Lengths in em multiply this size, so it must stay within bounds.
    m_font_size = std::clamp(m_font_size, 1, Font::kMaxSize);
}

} // namespace Rocket::Core
