#pragma once

#include <Tarvel/Containers.h>
#include <Tarvel/KeptXml.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CArchive;
class IAttribute;
struct SDynamicTypeInfo;

/// The base of every reflected class. Declare one with the macros of <Tarvel/Reflection.h>.
class TARVEL_API IDynamicObject
{
public:
    using Factory = std::function<std::unique_ptr<IDynamicObject>()>;

    /// Replaces an earlier factory of that name. May be called before Tarvel_Init.
    static void RegisterFactory(const std::string& className, Factory factory);

    /// Empty when no factory has that name.
    static std::unique_ptr<IDynamicObject> Create(const std::string& className);

    static SDynamicTypeInfo* GetTypeInfoStatic();

    /// A class template hides this to give each of its instances a type name.
    static constexpr const char* GetStaticTypeNameOverride() { return nullptr; }

    virtual const char* GetTypeName() const = 0;
    virtual std::uint64_t GetTypeId() const = 0;
    virtual ~IDynamicObject() = default;

    /// Called after the object was written, unless it is the root of the document.
    virtual void OnSerialize() {}

    /// Called after the object was read. The root of a document is read again for as long as it returns false.
    virtual bool OnLoadFinalized() { return true; }

    /// Called with the priority that has just ended (all ones at first), once the first attribute of the next
    /// priority has been read. The last priority is never announced.
    virtual void OnLoadedAttributesWithPriority(std::uint64_t /*priority*/) {}

    /// Called when an item of a container attribute has been created, before it is read.
    virtual void OnContainerMemberElementCreated(const char* /*attributeName*/, IDynamicObject* /*element*/) {}

    virtual SDynamicTypeInfo* GetTypeInfo() const = 0;

    /// An object of the same class whose values are left out when this one is written, and preset when it is read.
    virtual IDynamicObject* GetDesiredDefaultValue() const { return nullptr; }
    virtual void SetDesiredDefaultValue(IDynamicObject* /*object*/) {}

    /// Asked before a value that equals the default is left out: false when reading would not bring it back.
    /// `atRoot` tells whether the value would go onto the document's root element.
    virtual bool MayOmitDefault(const IAttribute& /*attribute*/, bool /*atRoot*/) const { return true; }

    /// Whether the object was written against a default that can't be found now.
    virtual bool IsDefaultMissing() const { return false; }

    /// Null for an object that is not saved, which need keep nothing.
    virtual SKeptXml* GetKeptXml() { return nullptr; }

    void _OnSerialize(CArchive& /*archive*/) { OnSerialize(); }
};

/// Takes the object over as a T. One of another class is destroyed, and the result is empty.
template <class T>
std::unique_ptr<T> DynamicCast(std::unique_ptr<IDynamicObject> object)
{
    return std::unique_ptr<T>(dynamic_cast<T*>(object.get()) ? static_cast<T*>(object.release()) : nullptr);
}

/// The object as a T when that is its very class, and not a base of it; otherwise null.
template <class T>
T* ExactCast(IDynamicObject* object)
{
    return object && object->GetTypeId() == T::GetStaticTypeId() ? static_cast<T*>(object) : nullptr;
}
