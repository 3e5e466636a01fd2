#pragma once

#include "Core/ValueText.h"
#include "Core/VisitorAdapter.h"

#include <tinyxml2.h>

/// Writes members into one XML element.
class CAttributeXMLOutputVisitor final : public CVisitorAdapter<CAttributeXMLOutputVisitor>
{
public:
    explicit CAttributeXMLOutputVisitor(tinyxml2::XMLElement* element) : m_element(element) {}

    /// Writes the object's attributes, less those that equal the ones of `defaults`, which may be null.
    void WriteAttributes(IDynamicObject& object, IDynamicObject* defaults);

    /// The default of the nested object that is written next.
    void SetDefaultOverride(IDynamicObject* defaults) { m_defaultOverride = defaults; }

    template <PlainValue T>
    void Visit(T& value, const char* name, IDynamicObject* /*owner*/)
    {
        m_element->SetAttribute(name, FormatValue(value).c_str());
    }

    /// Member objects and private data go flat onto their owner's element.
    void Visit(IDynamicObject& member, const char* name, IDynamicObject* owner);

    void Visit(CTextAttribute& text, const char* name, IDynamicObject* owner);
    void Visit(SContainerAccessor& container, const char* name, IDynamicObject* owner);
    static void Visit(CSameTypeCollection& /*collection*/, const char* /*name*/, IDynamicObject* /*owner*/) {}
    static void Visit(SCallbackPair& callbacks, const char* name, IDynamicObject* owner);

private:
    static void WriteNested(IDynamicObject& object, tinyxml2::XMLElement* element, IDynamicObject* defaults);
    bool CanOmit(IAttribute& attribute, IDynamicObject& object, IDynamicObject& defaults);

    tinyxml2::XMLElement* m_element;
    IDynamicObject* m_defaultOverride = nullptr;
};
