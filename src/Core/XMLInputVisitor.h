#pragma once

#include "Core/ValueText.h"
#include "Core/VisitorAdapter.h"

#include <tinyxml2.h>

/// Reads members from one XML element. What the element doesn't carry stays as it is.
class CAttributeXMLInputVisitor final : public CVisitorAdapter<CAttributeXMLInputVisitor>
{
public:
    /// With a filter, a container's items are the element's own children of that name.
    explicit CAttributeXMLInputVisitor(const tinyxml2::XMLElement& element, const char* filter = nullptr)
        : m_element(element), m_filter(filter)
    {
    }

    /// Reads the root of a document: without defaults, and again until its OnLoadFinalized agrees.
    void ReadRoot(IDynamicObject& object);

    template <PlainValue T>
    void Visit(T& value, const char* name, IDynamicObject* /*owner*/) const
    {
        if (const char* text = m_element.Attribute(name))
        {
            ParseValue(text, value);
        }
    }

    void Visit(CTextAttribute& text, const char* name, IDynamicObject* owner) const;
    void Visit(IDynamicObject& member, const char* name, IDynamicObject* owner) const;
    void Visit(SPimplData& data, const char* name, IDynamicObject* owner);
    void Visit(SContainerAccessor& container, const char* name, IDynamicObject* owner) const;
    void Visit(CSameTypeCollection& collection, const char* name, IDynamicObject* owner) const;
    static void Visit(SCallbackPair& callbacks, const char* name, IDynamicObject* owner);

private:
    void ReadNested(IDynamicObject& object);
    void ReadAttributes(IDynamicObject& object, bool presetDefaults);

    const tinyxml2::XMLElement& m_element;
    const char* m_filter;
};
