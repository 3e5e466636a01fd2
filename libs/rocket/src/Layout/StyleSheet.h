#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Rocket::Core
{

struct Declaration
{
    std::string name; ///< In lower case.
    std::string value;
    bool important = false;
};

/// Cuts `name: value; name: value` apart, and leaves out what is not of that form.
std::vector<Declaration> ReadDeclarations(std::string_view text);

/// Style sheets cut into rules, whose selectors and values are still text. litehtml interprets those, but can't be
/// given a whole sheet: it reports nothing, and an unclosed comment or bracket can hang it.
struct StyleSheet
{
    struct Rule
    {
        std::vector<std::string> selectors;
        std::vector<Declaration> declarations;
        std::string path; ///< Of the file that it comes from.
    };

    /// What applies before any document's own rules.
    static StyleSheet Defaults();

    /// Adds the rules of the file at `path`. At-rules and malformed selectors are logged and left out. A comment or
    /// brace without its partner is logged and returns false.
    bool Append(std::string_view text, const std::string& path);

    std::vector<Rule> rules;
};

} // namespace Rocket::Core
