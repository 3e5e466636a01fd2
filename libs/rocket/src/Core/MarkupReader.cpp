#include "Core/MarkupReader.h"

#include "Core/Files.h"
#include "Core/Library.h"
#include "Core/Text.h"

#include <XmlFault.h>
#include <tinyxml2.h>

namespace Rocket::Core
{
namespace
{

/// Bounds the recursion of all that walks a tree. tinyxml2 limits one piece of markup, but fragments add up.
constexpr int kMaxFragmentDepth = 100;

int DepthOf(const Element& element)
{
    return element.GetParentNode() ? DepthOf(*element.GetParentNode()) + 1 : 0;
}

Reference<Element> MakeElement(const String& tag)
{
    const auto& makers = Library::Get().elementMakers;
    const auto found = makers.find(tag);
    return found != makers.end() ? found->second() : Reference<Element>::Adopt(new Element(tag));
}

std::string TextOf(const tinyxml2::XMLElement& element)
{
    std::string text;
    for (const tinyxml2::XMLNode* child = element.FirstChild(); child; child = child->NextSibling())
    {
        text += child->ToText() ? child->Value() : "";
    }
    return text;
}

bool ReadHeadEntry(StyleSheet& styles, const tinyxml2::XMLElement& entry, const std::string& path)
{
    const std::string tag = ToLower(entry.Name());
    if (tag == "style")
    {
        return styles.Append(TextOf(entry), path);
    }
    const bool isStyleSheet = entry.Attribute("type", "text/rcss") || entry.Attribute("type", "text/css") ||
                              entry.Attribute("rel", "stylesheet");
    if (tag != "link" || !isStyleSheet || !entry.Attribute("href"))
    {
        return true;
    }
    if (*entry.Attribute("href") == '\0')
    {
        // Resolved, it would name the document's folder, and the report would blame that.
        Log::Message(Log::LT_ERROR, "%s: a <link> names no style sheet: its href is empty", path.c_str());
        return false;
    }
    const std::string sheetPath = ResolvePath(path, entry.Attribute("href"));
    const std::optional<std::string> text = ReadFile(sheetPath);
    return text && styles.Append(*text, sheetPath);
}

} // namespace

bool MarkupReader::ReadDocument(Element& body, StyleSheet& styles, const String& rml, const std::string& path)
{
    tinyxml2::XMLDocument xml;
    if (xml.Parse(rml.CString(), rml.Length()) != tinyxml2::XML_SUCCESS)
    {
        Log::Message(Log::LT_ERROR, "%s: %s", path.c_str(),
                     XmlFault::Describe(xml, std::string_view(rml.CString(), rml.Length())).c_str());
        return false;
    }
    const tinyxml2::XMLConstHandle root = tinyxml2::XMLConstHandle(xml).FirstChildElement("rml");
    const tinyxml2::XMLElement* source = root.FirstChildElement("body").ToElement();
    if (!source)
    {
        Log::Message(Log::LT_ERROR, "%s: there is no <rml> with a <body>", path.c_str());
        return false;
    }
    const tinyxml2::XMLElement* entry = root.FirstChildElement("head").FirstChildElement().ToElement();
    for (; entry; entry = entry->NextSiblingElement())
    {
        if (!ReadHeadEntry(styles, *entry, path))
        {
            return false;
        }
    }
    Fill(body, *source);
    return true;
}

void MarkupReader::ReadFragment(Element& parent, const String& rml)
{
    tinyxml2::XMLDocument xml;
    if (DepthOf(parent) > kMaxFragmentDepth)
    {
        Log::Message(Log::LT_ERROR, "Markup is nested too deeply: %s", rml.CString());
    }
    else if (const String wrapped = "<rml>" + rml + "</rml>"; xml.Parse(wrapped.CString()) != tinyxml2::XML_SUCCESS)
    {
        Log::Message(Log::LT_ERROR, "%s in the markup %s", XmlFault::Describe(xml, wrapped.CString()).c_str(),
                     rml.CString());
    }
    else
    {
        Fill(parent, *xml.RootElement());
    }
}

void MarkupReader::Fill(Element& element, const tinyxml2::XMLElement& source)
{
    for (const tinyxml2::XMLAttribute* attribute = source.FirstAttribute(); attribute; attribute = attribute->Next())
    {
        element.SetAttribute(MakeString(ToLower(attribute->Name())), attribute->Value());
    }
    for (const tinyxml2::XMLNode* node = source.FirstChild(); node; node = node->NextSibling())
    {
        if (node->ToText())
        {
            element.AppendChild(Reference<Element>::Adopt(new ElementText(node->Value())).Get());
        }
        else if (const tinyxml2::XMLElement* childSource = node->ToElement())
        {
            const Reference<Element> child = MakeElement(MakeString(ToLower(childSource->Name())));
            Fill(*child, *childSource);
            child->OnParsed();
            element.AppendChild(child.Get());
        }
    }
}

} // namespace Rocket::Core
