/*
 * Cuts style sheet text into rules whose parts are still text. Append first flattens comments and
 * white space, since the scanners after it know nothing of comments. It then walks the flat text
 * rule by rule: find the opening brace, find its partner, hand the prelude to ReadSelectors and
 * the block to ReadDeclarations, and go on behind the brace. Parts with unclosed quotes or
 * brackets are dropped singly, while an unclosed comment or brace ends the whole reading.
 */
#include "Layout/StyleSheet.h"

#include "Core/Text.h"

#include <Rocket/Core/Log.h>

#include <algorithm>
#include <optional>

namespace Rocket::Core
{
namespace
{

// Append reads this like any other sheet, so it has to stay free of at-rules and keep its braces
// matched. Rows don't wrap, which keeps their inline-block cells on one line, and the cells turn
// wrapping on again for their own text.
constexpr std::string_view kDefaults = R"(
    body { display: block; position: relative; height: 100%; color: white; }
    div, p, h1, h2, h3, h4, datagrid, datagridheader, datagridbody, datagridrow { display: block; }
    br, button, img, input, datagridcolumn, datagridcell { display: inline-block; }
    b, strong, h1, h2, h3, h4 { font-weight: bold; }
    input { width: 12px; height: 12px; border: 1px solid #999; vertical-align: middle; }
    input:checked { background-color: #ddd; }
    datagrid, datagridbody { overflow: auto; }
    datagridheader, datagridrow { white-space: nowrap; }
    datagridcolumn, datagridcell { box-sizing: border-box; vertical-align: top; white-space: normal; }
)";

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kNowhere = std::string_view::npos;
/// litehtml recurses once for each part of a selector.
constexpr std::size_t kMaxSelectorLength = 256;

/// The text with each comment and each white-space character as one space. Nothing if a comment isn't closed.
std::optional<std::string> Flatten(std::string_view text)
{
    std::string result;
    for (std::size_t start = text.find("/*"); start != kNowhere; start = text.find("/*"))
    {
        const std::size_t end = text.find("*/", start + 2);
        if (end == kNowhere)
        {
            return std::nullopt;
        }
        result.append(text.substr(0, start)).append(" ");
        text.remove_prefix(end + 2);
    }
    result += text;
    std::ranges::replace_if(
        result, [](char character) { return kWhiteSpace.find(character) != kNowhere; }, ' ');
    return result;
}

/// Whether every quote and bracket is closed, in the right order.
bool IsBalanced(std::string_view text)
{
    constexpr std::string_view kOpeners = "([\"'";
    constexpr std::string_view kClosers = ")]\"'";
    // A stack of the closers still owed, the next one last: after "([" it holds ")]".
    std::string awaited;
    for (const char character : text)
    {
        // This test comes before the one for openers, because a quote is both: the second one must
        // close the string and not open another.
        if (awaited.ends_with(character))
        {
            awaited.pop_back();
        }
        else if (awaited.ends_with('"') || awaited.ends_with('\''))
        {
            // Brackets within quotes are plain text and need no partner.
            continue;
        }
        else if (const std::size_t kind = kOpeners.find(character); kind != kNowhere)
        {
            awaited += kClosers[kind];
        }
        else if (kClosers.find(character) != kNowhere)
        {
            return false;
        }
    }
    return awaited.empty();
}

/// The position of the brace that closes the one at `open`, or kNowhere.
std::size_t FindBlockEnd(std::string_view text, std::size_t open)
{
    // Nested blocks are counted through: "{a{}b}" goes 1, 2, 1, 0 and gives 5. A semicolon at
    // `open` leaves the depth at 0 and so is its own end. A closing brace there, or an `open` of
    // kNowhere, gives kNowhere.
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i)
    {
        depth += (text[i] == '{') - (text[i] == '}');
        if (depth <= 0)
        {
            return depth == 0 ? i : kNowhere;
        }
    }
    return kNowhere;
}

// A bad selector is dropped alone and its neighbours in the list stay, so the result may be empty.
std::vector<std::string> ReadSelectors(std::string_view text, const std::string& path)
{
    std::vector<std::string> selectors;
    for (const std::string_view selector : Split(text, ','))
    {
        if (selector.size() <= kMaxSelectorLength && IsBalanced(selector))
        {
            selectors.emplace_back(selector);
        }
        else
        {
            Log::Message(Log::LT_WARNING, "%s: bad selector %s", path.c_str(), std::string(selector).c_str());
        }
    }
    return selectors;
}

} // namespace

std::vector<Declaration> ReadDeclarations(std::string_view text)
{
    constexpr std::string_view kImportant = "!important";
    const std::string flat = Flatten(text).value_or("");
    std::vector<Declaration> declarations;
    for (const std::string_view entry : Split(flat, ';'))
    {
        const std::size_t colon = entry.find(':');
        // Without a colon the value stays empty, and the entry is dropped below. Otherwise the
        // first colon divides, so later ones stay in the value.
        std::string_view value = colon == kNowhere ? "" : entry.substr(colon + 1);
        const bool important = value.ends_with(kImportant);
        // " red !important" loses its last 10 characters and is trimmed to "red".
        value = Trim(value.substr(0, value.size() - (important ? kImportant.size() : 0)));
        if (!value.empty() && IsBalanced(value))
        {
            declarations.push_back({ToLower(Trim(entry.substr(0, colon))), std::string(value), important});
        }
    }
    return declarations;
}

StyleSheet StyleSheet::Defaults()
{
    StyleSheet sheet;
    sheet.Append(kDefaults, "");
    return sheet;
}

bool StyleSheet::Append(std::string_view text, const std::string& path)
{
    // Left in place, the mark would become part of the first selector.
    const auto flat = Flatten(text.substr(text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0));
    if (!flat)
    {
        Log::Message(Log::LT_ERROR, "%s: a comment is not closed", path.c_str());
        return false;
    }
    // `rest` is a view into `flat` and loses at least one character a round, so the loop ends.
    // Rules added before an error stay in the sheet.
    for (std::string_view rest = Trim(*flat); !rest.empty();)
    {
        const bool isAtRule = rest.starts_with('@');
        // An at-rule may end without a block: in "@import x; p {}" both `open` and `close` are at
        // the semicolon, and "p {}" is read next.
        const std::size_t open = rest.find_first_of(isAtRule ? "{};" : "{}");
        const std::size_t close = FindBlockEnd(rest, open);
        const std::string prelude(Trim(rest.substr(0, open)));
        if (close == kNowhere)
        {
            // Without any brace the prelude is the whole rest of the sheet, hence the limit of 60
            // characters.
            Log::Message(Log::LT_ERROR, "%s: the braces don't match at \"%.60s\"", path.c_str(), prelude.c_str());
            return false;
        }
        if (isAtRule)
        {
            Log::Message(Log::LT_WARNING, "%s: %s is not supported", path.c_str(), prelude.c_str());
        }
        else
        {
            const std::string_view block = rest.substr(open + 1, close - open - 1);
            rules.push_back({ReadSelectors(prelude, path), ReadDeclarations(block), path});
        }
        rest = Trim(rest.substr(close + 1));
    }
    return true;
}

} // namespace Rocket::Core
