/*
 * Fills an object from an XML element by having each of its attributes call back the Visit
 * overload for its kind of value. Plain values come from the element's XML attributes, while
 * member objects and container items lie in child elements, each read by a visitor of its own
 * through ReadNested, so the reading recurses down the tree. Values that the element lacked are
 * recorded last, once all are settled.
 */
#include "Core/XMLInputVisitor.h"

#include "Core/PairVisitors.h"
#include "Core/XMLKeeping.h"

#include <limits>

namespace
{
/// Compares without the namespace prefix, which yEd puts before its element names.
bool HasLocalName(const tinyxml2::XMLElement& element, std::string_view localName)
{
    const std::string_view name = element.Name();
    // Without a colon rfind gives npos, and npos + 1 is 0, so the whole name is compared.
    return name.substr(name.rfind(':') + 1) == localName;
}

const tinyxml2::XMLElement* FindChild(const tinyxml2::XMLElement& parent, std::string_view localName)
{
    const tinyxml2::XMLElement* child = parent.FirstChildElement();
    while (child && !HasLocalName(*child, localName))
    {
        child = child->NextSiblingElement();
    }
    return child;
}
} // namespace

void CAttributeXMLInputVisitor::ReadRoot(IDynamicObject& object)
{
    do
    {
        ReadAttributes(object, false);
    } while (!object.OnLoadFinalized());
}

void CAttributeXMLInputVisitor::ReadNested(IDynamicObject& object)
{
    ReadAttributes(object, true);
    object.OnLoadFinalized();
}

void CAttributeXMLInputVisitor::ReadAttributes(IDynamicObject& object, bool presetDefaults)
{
    const auto getDefaults = [&] { return presetDefaults ? object.GetDesiredDefaultValue() : nullptr; };

    IDynamicObject* defaults = getDefaults();
    std::uint64_t lastPriority = std::numeric_limits<std::uint64_t>::max();
    for (IAttribute* attribute : object.GetTypeInfo()->GetAttributesPrioritySorted())
    {
        // The same copy visitor takes the default's value, then gives it to the object. This must
        // come before the read, which overwrites only what the element carries.
        if (defaults)
        {
            CCopyAttributeVisitor copy;
            attribute->Accept(defaults, copy);
            attribute->Accept(&object, copy);
        }
        attribute->Accept(&object, *this);

        if (const std::uint64_t priority = attribute->GetPriority(); priority != lastPriority)
        {
            object.OnLoadedAttributesWithPriority(lastPriority);
            lastPriority = priority;
            defaults = getDefaults();
        }
    }
    KeepAssumedValues(object, m_element);
}

void CAttributeXMLInputVisitor::Visit(CTextAttribute& text, const char* /*name*/, IDynamicObject* /*owner*/) const
{
    if (const char* content = m_element.GetText())
    {
        text = content;
    }
}

void CAttributeXMLInputVisitor::Visit(IDynamicObject& member, const char* name, IDynamicObject* /*owner*/) const
{
    // Without such a child the member isn't touched, and its OnLoadFinalized isn't called.
    if (const tinyxml2::XMLElement* child = FindChild(m_element, name))
    {
        CAttributeXMLInputVisitor(*child).ReadNested(member);
    }
}

void CAttributeXMLInputVisitor::Visit(SPimplData& data, const char* /*name*/, IDynamicObject* /*owner*/)
{
    // Private data has no element of its own, so this visitor reads it from the owner's.
    ReadNested(data);
}

void CAttributeXMLInputVisitor::Visit(SContainerAccessor& container, const char* name, IDynamicObject* owner) const
{
    // Without a filter the items sit in one child element named after the container, and each
    // item's element name is its type name.
    const tinyxml2::XMLElement* list = m_filter ? &m_element : FindChild(m_element, name);
    if (!list)
    {
        return;
    }
    std::vector<const tinyxml2::XMLElement*> unknownItems;
    for (const tinyxml2::XMLElement* child = list->FirstChildElement(); child; child = child->NextSiblingElement())
    {
        if (m_filter && !HasLocalName(*child, m_filter))
        {
            continue;
        }
        if (std::unique_ptr<IDynamicObject> item = IDynamicObject::Create(m_filter ? m_filter : child->Name()))
        {
            if (owner)
            {
                // Comes before the item is read, so that what the element carries wins over
                // anything set here.
                owner->OnContainerMemberElementCreated(name, item.get());
            }
            CAttributeXMLInputVisitor(*child).ReadNested(*item);
            container.Add(item);
        }
        else
        {
            unknownItems.push_back(child);
        }
    }
    if (owner && !unknownItems.empty())
    {
        KeepUnknownItems(*owner, name, unknownItems);
    }
}

void CAttributeXMLInputVisitor::Visit(CSameTypeCollection& collection, const char* name, IDynamicObject* owner) const
{
    // The name becomes the filter and so also the type to create. VisitContainer takes the
    // accessor by value, so a temporary can be passed where Visit needs an lvalue.
    CAttributeXMLInputVisitor(m_element, name).VisitContainer(MakeContainerAccessor(collection), name, owner);
}

void CAttributeXMLInputVisitor::Visit(SCallbackPair& /*callbacks*/, const char* /*name*/, IDynamicObject* /*owner*/)
{
    TARVEL_FAIL("fdadf");
}
