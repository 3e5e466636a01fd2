/*
 * Turns parsed style sheets into rules that boxes can match, ordered from weak to strong.
 */
#include "Layout/StyleRule.h"

#include <algorithm>

namespace Rocket::Core
{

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

void AppendRules(std::vector<StyleRule>& rules, const StyleSheet& sheet)
{
    const std::ptrdiff_t first = std::ssize(rules);
    for (const StyleSheet::Rule& rule : sheet.rules)
    {
        // One block serves all selectors of a rule, so h1, h2 gives two entries that share their
        // declarations.
        const auto block = std::make_shared<const StyleBlock>(rule.declarations, rule.path);
        for (const std::string& text : rule.selectors)
        {
            const auto selector = std::make_shared<litehtml::css_selector>(nullptr, rule.path);
            // A selector that doesn't parse is dropped alone; the rule's others still count.
            if (selector->parse(text))
            {
                selector->calc_specificity();
                rules.push_back({selector, block});
            }
        }
    }
    // Only this sheet's rules are sorted, so a later sheet beats an earlier one whatever the
    // specificity. The sort is stable, so among equals the rule written last wins.
    std::stable_sort(rules.begin() + first, rules.end(), [](const StyleRule& a, const StyleRule& b) {
        return a.selector->m_specificity < b.selector->m_specificity;
    });
}

} // namespace Rocket::Core
