#pragma once

#include <tinyxml2.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace XmlFault
{
/// Plain words for the faults that data files show; the others keep tinyxml2's name.
inline constexpr std::array kWords{
    std::pair{tinyxml2::XML_ERROR_PARSING_ELEMENT, "an element is malformed"},
    std::pair{tinyxml2::XML_ERROR_PARSING_ATTRIBUTE, "an attribute is malformed or given twice"},
    std::pair{tinyxml2::XML_ERROR_PARSING_TEXT, "text is malformed"},
    std::pair{tinyxml2::XML_ERROR_PARSING_CDATA, "a CDATA section is not closed"},
    std::pair{tinyxml2::XML_ERROR_PARSING_COMMENT, "a comment is not closed"},
    std::pair{tinyxml2::XML_ERROR_PARSING_DECLARATION, "a declaration is malformed"},
    std::pair{tinyxml2::XML_ERROR_PARSING_UNKNOWN, "a tag that begins with <! is malformed"},
    std::pair{tinyxml2::XML_ERROR_EMPTY_DOCUMENT, "it holds no element"},
    std::pair{tinyxml2::XML_ERROR_MISMATCHED_ELEMENT, "an end tag does not match the element that it closes"},
    std::pair{tinyxml2::XML_ERROR_PARSING, "it ends inside an element, or is not XML"},
    std::pair{tinyxml2::XML_ELEMENT_DEPTH_EXCEEDED, "its elements are nested too deeply"},
};

/// For a text that ends inside an element, which tinyxml2 names as a mismatch or a parsing error.
inline constexpr const char* kEndsOpen = "the text ends before an element is closed";

/// tinyxml2 gives up deeper than this, so a deeper scan has no end tag to find.
inline constexpr std::size_t kMaxScanDepth = TINYXML2_MAX_ELEMENT_DEPTH + 1;

/// What follows the prefix "Error=... Line number=N" of tinyxml2's ErrorStr, such as "XMLElement name=b"; empty when
/// it says nothing more.
inline std::string_view ParserDetail(const tinyxml2::XMLDocument& document)
{
    const std::string_view text = document.ErrorStr();
    const std::size_t line = text.find("Line number=");
    const std::size_t colon = line == std::string_view::npos ? line : text.find(": ", line);
    return colon == std::string_view::npos ? std::string_view() : text.substr(colon + 2);
}

/// Where a mismatch stopped the parse: tinyxml2 reports the line of the element that was open, not this.
struct SStop
{
    /// 0 when the scan finds no such place.
    int line = 0;
    /// The text ends with an element open, rather than at an end tag that closes another.
    bool atEnd = false;
};

/// The first end tag that does not close the innermost open element, or the end of a text that leaves one open.
inline SStop FindMismatch(std::string_view text)
{
    std::vector<std::string_view> open;
    int line = 1;
    const auto skipTo = [&](std::size_t& at, std::string_view end) {
        const std::size_t found = text.find(end, at);
        const std::size_t stop = found == std::string_view::npos ? text.size() : found + end.size();
        line += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(at),
                                            text.begin() + static_cast<std::ptrdiff_t>(stop), '\n'));
        at = stop;
    };
    for (std::size_t at = 0; at < text.size();)
    {
        if (open.size() > kMaxScanDepth)
        {
            return {};
        }
        if (text[at] != '<')
        {
            line += text[at++] == '\n' ? 1 : 0;
            continue;
        }
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("<!--"))
        {
            skipTo(at, "-->");
            continue;
        }
        if (rest.starts_with("<![CDATA["))
        {
            skipTo(at, "]]>");
            continue;
        }
        if (rest.starts_with("<?") || rest.starts_with("<!"))
        {
            skipTo(at, ">");
            continue;
        }
        const bool closes = rest.starts_with("</");
        const std::size_t nameStart = closes ? 2 : 1;
        const std::size_t nameEnd = std::min(rest.find_first_of(" \t\r\n/>", nameStart), rest.size());
        const std::string_view name = rest.substr(nameStart, nameEnd - nameStart);
        const int tagLine = line;
        // Quoted values may hold '>'.
        std::size_t end = at + nameEnd;
        for (char quote = 0; end < text.size() && (quote || text[end] != '>'); ++end)
        {
            line += text[end] == '\n' ? 1 : 0;
            quote = quote ? (text[end] == quote ? 0 : quote) : (text[end] == '"' || text[end] == '\'' ? text[end] : 0);
        }
        if (closes && (open.empty() || open.back() != name))
        {
            return {tagLine, false};
        }
        if (closes)
        {
            open.pop_back();
        }
        else if (end < text.size() && text[end - 1] != '/')
        {
            open.push_back(name);
        }
        at = end + 1;
    }
    // The line feed that ends the last line begins no line of its own.
    return open.empty() ? SStop{} : SStop{text.ends_with('\n') ? line - 1 : line, true};
}

/// Why `text`, which `document` failed to parse, is no XML: "line 15: an end tag does not match the element that it
/// closes (XMLElement name=CLayer)", with the line where the parse stopped and tinyxml2's own words in parentheses.
inline std::string Describe(const tinyxml2::XMLDocument& document, std::string_view text)
{
    // tinyxml2 names both with the line of the element that was open.
    const bool mismatch = document.ErrorID() == tinyxml2::XML_ERROR_MISMATCHED_ELEMENT;
    SStop stop = mismatch || document.ErrorID() == tinyxml2::XML_ERROR_PARSING ? FindMismatch(text) : SStop{};
    stop = mismatch || stop.atEnd ? stop : SStop{};
    const auto known = std::ranges::find(kWords, document.ErrorID(), &decltype(kWords)::value_type::first);
    std::string words = stop.atEnd ? kEndsOpen : known != kWords.end() ? known->second : document.ErrorName();
    if (const std::string_view detail = ParserDetail(document); !detail.empty())
    {
        words.append(" (").append(detail).append(")");
    }
    const int line = stop.line != 0 ? stop.line : document.ErrorLineNum();
    return line > 0 ? "line " + std::to_string(line) + ": " + words : words;
}
} // namespace XmlFault
