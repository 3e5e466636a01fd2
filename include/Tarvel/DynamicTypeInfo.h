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

    /// Replaces an attribute of that name. Derived classes keep the attributes they have listed, so replace one only
    /// before they are first read or written.
    void SetAttribute(const char* name, std::unique_ptr<IAttribute>&& attribute);

    /// The class's own attributes and its direct parent's, not those of classes further up; highest priority first,
    /// then own before inherited, then in the order of registration.
    const geVector<IAttribute*>& GetAttributesPrioritySorted() const;

private:
    struct SEntry
    {
        std::string name;
        std::unique_ptr<IAttribute> attribute;
    };

    geVector<SEntry> m_attributes;
    const char* m_typeName;
    SDynamicTypeInfo* m_parent = nullptr;
    mutable geVector<IAttribute*> m_sorted;
};
