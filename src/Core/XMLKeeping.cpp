/*
 * Carries from reading to writing what an object can't hold itself: elements of unknown item
 * types, as text, and the values it had where its element gave none. The Keep functions store both
 * in the object's SKeptXml; WriteUnknownItems and RemoveAssumedValues apply them to the element
 * being written.
 */
#include "Core/XMLKeeping.h"

#include "Core/ValueText.h"
#include "Core/VisitorAdapter.h"

#include <algorithm>

namespace
{
/// Notes the text of each plain value that it is shown.
class CValueRecorder final : public CVisitorAdapter<CValueRecorder>
{
public:
    explicit CValueRecorder(std::forward_list<SKeptXml::SEntry>& values) : m_values(values) {}

    // Takes the kinds that aren't plain too, as CVisitorAdapter needs a Visit for them all, and
    // ignores them.
    template <class T>
    void Visit([[maybe_unused]] T& value, [[maybe_unused]] const char* name, IDynamicObject* /*owner*/)
    {
        if constexpr (PlainValue<T>)
        {
            m_values.push_front({name, FormatValue(value)});
        }
    }

private:
    std::forward_list<SKeptXml::SEntry>& m_values;
};
} // namespace

void KeepUnknownItems(IDynamicObject& owner, const char* containerName,
                      const std::vector<const tinyxml2::XMLElement*>& items)
{
    SKeptXml* kept = owner.GetKeptXml();
    if (!kept)
    {
        return;
    }
    tinyxml2::XMLPrinter printer(nullptr, true);
    for (const tinyxml2::XMLElement* item : items)
    {
        item->Accept(&printer);
    }
    kept->unknownItems.remove_if([&](const SKeptXml::SEntry& entry) { return entry.attributeName == containerName; });
    kept->unknownItems.push_front({containerName, printer.CStr()});
}

void WriteUnknownItems(IDynamicObject& owner, const char* containerName, tinyxml2::XMLElement& list)
{
    const SKeptXml* kept = owner.GetKeptXml();
    if (!kept)
    {
        return;
    }
    const auto entry = std::ranges::find(kept->unknownItems, containerName, &SKeptXml::SEntry::attributeName);
    if (entry == kept->unknownItems.end())
    {
        return;
    }
    tinyxml2::XMLDocument items;
    items.Parse(entry->text.c_str());
    // The text may hold several elements side by side without a root. Each is cloned into the
    // list's document, since a node can't be inserted into a document other than its own.
    for (const tinyxml2::XMLElement* item = items.FirstChildElement(); item; item = item->NextSiblingElement())
    {
        list.InsertEndChild(item->DeepClone(list.GetDocument()));
    }
}

void KeepAssumedValues(IDynamicObject& object, const tinyxml2::XMLElement& element)
{
    SKeptXml* kept = object.IsDefaultMissing() ? object.GetKeptXml() : nullptr;
    if (!kept)
    {
        return;
    }
    kept->assumedValues.clear();
    CValueRecorder recorder(kept->assumedValues);
    for (IAttribute* attribute : object.GetTypeInfo()->GetAttributesPrioritySorted())
    {
        // Runs after the read, so the value noted is the one the object ended up with.
        if (!element.Attribute(attribute->GetName()))
        {
            attribute->Accept(&object, recorder);
        }
    }
}

void RemoveAssumedValues(IDynamicObject& object, tinyxml2::XMLElement& element)
{
    const SKeptXml* kept = object.IsDefaultMissing() ? object.GetKeptXml() : nullptr;
    if (!kept)
    {
        return;
    }
    for (const auto& [name, text] : kept->assumedValues)
    {
        // Attribute with a second argument finds only an equal value: if a missing "speed" was
        // noted as 0, a written 0 is removed but a changed 5 stays.
        if (element.Attribute(name.c_str(), text.c_str()))
        {
            element.DeleteAttribute(name.c_str());
        }
    }
}
