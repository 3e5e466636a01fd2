#pragma once

#include "Layout/StyleSheet.h"

#include <Rocket/Core/Element.h>

#include <string>

namespace tinyxml2
{
class XMLElement;
} // namespace tinyxml2

namespace Rocket::Core
{

/// Turns RML, which is well-formed XML, into elements. What is wrong with it goes to the log.
class MarkupReader
{
public:
    /// Fills `body` and `styles` from the text of the file at `path`. Returns false if it or a style sheet is unusable.
    static bool ReadDocument(Element& body, StyleSheet& styles, const String& rml, const std::string& path);
    /// Appends any number of elements and texts, or nothing if the markup is broken.
    static void ReadFragment(Element& parent, const String& rml);

private:
    /// Gives `element` the attributes and the children of `source`.
    static void Fill(Element& element, const tinyxml2::XMLElement& source);
};

} // namespace Rocket::Core
