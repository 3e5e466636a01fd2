/*
 * Keeps the attributes of a reflected type and gives them, followed at equal priority by those of
 * m_parent, from the highest priority to the lowest. The sorted list is cached until either set of
 * attributes changes.
 */
#include <Tarvel/DynamicTypeInfo.h>

#include <Tarvel/Attribute.h>

#include <algorithm>
#include <utility>

SDynamicTypeInfo::SDynamicTypeInfo(const char* typeName) : m_typeName(typeName) {}

SDynamicTypeInfo::SDynamicTypeInfo(const char* typeName, SDynamicTypeInfo* parent,
                                   void (*registerAttributes)(SDynamicTypeInfo&))
    : m_typeName(typeName), m_parent(parent)
{
    registerAttributes(*this);
}

SDynamicTypeInfo::~SDynamicTypeInfo() = default;

void SDynamicTypeInfo::SetAttribute(const char* name, std::unique_ptr<IAttribute>&& attribute)
{
    const auto found = std::ranges::find(m_attributes, name, &SEntry::name);
    if (found != m_attributes.end())
    {
        // The old attribute is kept alive, since callers may still hold the raw pointer that a
        // sorted list gave them.
        m_replaced.push_back(std::exchange(found->attribute, std::move(attribute)));
    }
    else
    {
        m_attributes.push_back({name, std::move(attribute)});
    }
    // Types with this one as parent compare the revision to notice that their own cached lists are
    // stale.
    ++m_revision;
    m_sorted.clear();
}

const geVector<IAttribute*>& SDynamicTypeInfo::GetAttributesPrioritySorted() const
{
    const std::uint64_t parentRevision = m_parent ? m_parent->m_revision : 0;
    if (!m_sorted.empty() && m_sortedParent == m_parent && m_sortedParentRevision == parentRevision)
    {
        return m_sorted;
    }
    m_sorted.clear();
    m_sortedParent = m_parent;
    m_sortedParentRevision = parentRevision;
    const auto insertAll = [this](const geVector<SEntry>& entries) {
        for (const SEntry& entry : entries)
        {
            // Searching with greater finds the place after all equals: in 5, 3, 3 a new 3 goes to
            // the end and a 4 to index 1.
            const auto afterEquals = std::ranges::upper_bound(m_sorted, entry.attribute->GetPriority(), std::greater(),
                                                              &IAttribute::GetPriority);
            m_sorted.insert(afterEquals, entry.attribute.get());
        }
    };
    insertAll(m_attributes);
    if (m_parent)
    {
        insertAll(m_parent->m_attributes);
    }
    return m_sorted;
}
