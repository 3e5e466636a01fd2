#pragma once

#include <Tarvel/Containers.h>

#include <memory>

class IAttribute;

/// What is known of one reflected class: its name, its parent and its attributes.
struct TARVEL_API SDynamicTypeInfo
{
    /// The name is not copied.
    explicit SDynamicTypeInfo(const char* typeName);

    /// Has `registerAttributes` fill in the attributes.
    SDynamicTypeInfo(const char* typeName, SDynamicTypeInfo* parent, void (*registerAttributes)(SDynamicTypeInfo&));

    virtual ~SDynamicTypeInfo();
    SDynamicTypeInfo(const SDynamicTypeInfo&) = delete;
    SDynamicTypeInfo& operator=(const SDynamicTypeInfo&) = delete;

    const char* GetTypeName() const { return m_typeName; }
    void SetTypeName(const char* typeName) { m_typeName = typeName; }

    /// Null for IDynamicObject.
    SDynamicTypeInfo* GetParent() const { return m_parent; }
    void SetParent(SDynamicTypeInfo* parent) { m_parent = parent; }

    /// Replaces an attribute of that name, in this class's list and in those of its derived classes. The replaced one
    /// is kept as long as this object, since lists taken before the change point at it.
    void SetAttribute(const char* name, std::unique_ptr<IAttribute>&& attribute);

    /// The class's own attributes and its direct parent's, not those of classes further up; highest priority first,
    /// then own before inherited, then in the order of registration. It follows changes to both classes, and to the
    /// parent, from the next call on.
    const geVector<IAttribute*>& GetAttributesPrioritySorted() const;

private:
    struct SEntry
    {
        std::string name;
        std::unique_ptr<IAttribute> attribute;
    };

    geVector<SEntry> m_attributes;
    geVector<std::unique_ptr<IAttribute>> m_replaced;
    const char* m_typeName;
    SDynamicTypeInfo* m_parent = nullptr;

    /// Counts the changes to the attributes, by which a derived class's list knows that it is out of date.
    std::uint64_t m_revision = 0;

    /// Built on demand, from these two.
    mutable geVector<IAttribute*> m_sorted;
    mutable const SDynamicTypeInfo* m_sortedParent = nullptr;
    mutable std::uint64_t m_sortedParentRevision = 0;
};
