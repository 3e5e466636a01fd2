#pragma once

#include "Layout/StyleSheet.h"

#include <litehtml/litehtml.h>

#include <memory>
#include <string>
#include <vector>

namespace Rocket::Core
{

/// Declarations in litehtml's form, parsed once however many elements they apply to.
struct StyleBlock
{
    /// `path` is the file that they come from.
    StyleBlock(const std::vector<Declaration>& declarations, const std::string& path);

    litehtml::style style;
    std::vector<std::string> decoratorProperties;
};

struct StyleRule
{
    litehtml::css_selector::ptr selector;
    std::shared_ptr<const StyleBlock> block;
};

/// Appends the rules of a sheet in the order of the cascade.
void AppendRules(std::vector<StyleRule>& rules, const StyleSheet& sheet);

} // namespace Rocket::Core
