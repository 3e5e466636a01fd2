/*
 * Writes an object onto an XML element, leaving out attributes that equal those of a default when
 * the object permits it. WriteAttributes sends the others through the Visit overloads, which set
 * XML attributes or text, or go on to nested objects through WriteNested.
 */
#include "Core/XMLOutputVisitor.h"

#include "Core/PairVisitors.h"
#include "Core/XMLKeeping.h"

void CAttributeXMLOutputVisitor::WriteAttributes(IDynamicObject& object, IDynamicObject* defaults)
{
    for (IAttribute* attribute : object.GetTypeInfo()->GetAttributesPrioritySorted())
    {
        if (!defaults || !CanOmit(*attribute, object, *defaults))
        {
            attribute->Accept(&object, *this);
        }
    }
    // Must come last, as it takes away attributes that the loop has written.
    RemoveAssumedValues(object, *m_element);
}

bool CAttributeXMLOutputVisitor::CanOmit(IAttribute& attribute, IDynamicObject& object, IDynamicObject& defaults)
{
    CCompareAttributeVisitor compare(*this);
    attribute.Accept(&object, compare);
    attribute.Accept(&defaults, compare);
    // The flag tells the object whether the element is the document's root.
    return compare.IsEqual() && object.MayOmitDefault(attribute, m_element->Parent() == m_element->GetDocument());
}

void CAttributeXMLOutputVisitor::WriteNested(IDynamicObject& object, tinyxml2::XMLElement* element,
                                             IDynamicObject* defaults)
{
    CAttributeXMLOutputVisitor(element).WriteAttributes(object, defaults ? defaults : object.GetDesiredDefaultValue());
    object.OnSerialize();
}

void CAttributeXMLOutputVisitor::Visit(IDynamicObject& member, const char* /*name*/, IDynamicObject* /*owner*/)
{
    // A null override makes WriteNested fall back on the member's own default.
    WriteNested(member, m_element, m_defaultOverride);
}

void CAttributeXMLOutputVisitor::Visit(CTextAttribute& text, const char* /*name*/, IDynamicObject* /*owner*/)
{
    m_element->SetText(text.c_str());
}

void CAttributeXMLOutputVisitor::Visit(SContainerAccessor& container, const char* name, IDynamicObject* owner)
{
    if (!TARVEL_CHECK(m_element, "Null current element"))
    {
        return;
    }
    tinyxml2::XMLElement* list = m_element->GetDocument()->NewElement(name);
    // Inserted in front, so containers visited later stand earlier in the file; an empty one still
    // leaves its empty list.
    m_element->InsertFirstChild(list);
    container.ForEach(
        [list](IDynamicObject& item) { WriteNested(item, list->InsertNewChildElement(item.GetTypeName()), nullptr); });
    if (owner)
    {
        WriteUnknownItems(*owner, name, *list);
    }
}

void CAttributeXMLOutputVisitor::Visit(SCallbackPair& /*callbacks*/, const char* /*name*/, IDynamicObject* /*owner*/)
{
    TARVEL_FAIL("huh?");
}
