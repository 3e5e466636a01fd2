/*
 * Gives a class a run-time name, a 64-bit id hashed from that name and a type record linked to its
 * parent's, and lets registered classes be created by name. TARVEL_CLASS declares the members in
 * the header; TARVEL_DESCRIBE or TARVEL_REGISTER defines the rest in one source file. The record
 * is a function-local static, so the first GetTypeInfoStatic call builds it, after the parent's,
 * whatever order the source files are initialised in. Both defining macros end in the head of
 * RegisterAttributes: the block written after them is its body, where the attribute macros pass
 * members to ReflectMember.
 */
#pragma once

#include <Tarvel/Attribute.h>
#include <Tarvel/DynamicTypeInfo.h>
#include <Tarvel/StringID.h>

// Declaring a reflected class. In its header:
//
//     class CDoor : public CComponent
//     {
//         TARVEL_HEAP_CLASS(CDoor, CComponent)
//
//     private:
//         float m_speed = 1.0f;
//     };
//
// and in one source file, within the class's namespace:
//
//     TARVEL_REGISTER(CDoor)
//     {
//         TARVEL_ATTRIBUTE(m_speed);
//     }

/// Declares the reflection members. The class inherits Parent's own attributes. Leaves the access public.
#define TARVEL_CLASS(Class, Parent)                                                                                    \
private:                                                                                                               \
    using ReflectedClass = Class;                                                                                      \
    using ReflectedParent = Parent;                                                                                    \
    static void RegisterAttributes(SDynamicTypeInfo& typeInfo);                                                        \
                                                                                                                       \
public:                                                                                                                \
    static constexpr const char* GetStaticTypeName()                                                                   \
    {                                                                                                                  \
        return GetStaticTypeNameOverride() ? GetStaticTypeNameOverride() : #Class;                                     \
    }                                                                                                                  \
    static constexpr std::uint64_t GetStaticTypeId()                                                                   \
    {                                                                                                                  \
        constexpr std::uint64_t classId = CStringID::Calculate(GetStaticTypeName());                                   \
        return classId;                                                                                                \
    }                                                                                                                  \
    static SDynamicTypeInfo* GetTypeInfoStatic();                                                                      \
    const char* GetTypeName() const override                                                                           \
    {                                                                                                                  \
        return GetStaticTypeName();                                                                                    \
    }                                                                                                                  \
    std::uint64_t GetTypeId() const override                                                                           \
    {                                                                                                                  \
        return GetStaticTypeId();                                                                                      \
    }                                                                                                                  \
    SDynamicTypeInfo* GetTypeInfo() const override                                                                     \
    {                                                                                                                  \
        return GetTypeInfoStatic();                                                                                    \
    }

/// A reflected class whose objects live on the engine heap.
#define TARVEL_HEAP_CLASS(Class, Parent)                                                                               \
    TARVEL_CLASS(Class, Parent)                                                                                        \
    TARVEL_HEAP_OPERATORS(Class)

/// Defines the type information of a class that data can't create; the block that follows lists its attributes.
#define TARVEL_DESCRIBE(Class)                                                                                         \
    SDynamicTypeInfo* Class::GetTypeInfoStatic()                                                                       \
    {                                                                                                                  \
        static SDynamicTypeInfo info(GetStaticTypeName(), ReflectedParent::GetTypeInfoStatic(), &RegisterAttributes);  \
        return &info;                                                                                                  \
    }                                                                                                                  \
    void Class::RegisterAttributes([[maybe_unused]] SDynamicTypeInfo& typeInfo)

/// As TARVEL_DESCRIBE, and registers a factory under the class's name when the program or library loads.
#define TARVEL_REGISTER(Class)                                                                                         \
    static const SFactoryRegistrar<Class> kRegistrarOf##Class;                                                         \
    TARVEL_DESCRIBE(Class)

/// Reflects a member under its own name. A second argument gives it a priority.
#define TARVEL_ATTRIBUTE(member, ...)                                                                                  \
    ReflectMember(typeInfo, #member, &ReflectedClass::member __VA_OPT__(, ) __VA_ARGS__)

/// Reflects a member under another name than its own.
#define TARVEL_ATTRIBUTE_AS(name, member) ReflectMember(typeInfo, name, &ReflectedClass::member)

// Owner and T are deduced from the member pointer: TARVEL_ATTRIBUTE(m_speed) in CDoor arrives with
// the name "m_speed", Owner = CDoor and T = float. The pointer is formed inside the class's own
// RegisterAttributes, which is why private members can be reflected although this is a free
// function. For a member that the class inherits, Owner is the base that declares it, not the
// class that lists it.
template <class Owner, class T>
void ReflectMember(SDynamicTypeInfo& typeInfo, const char* name, T Owner::*member,
                   std::uint64_t priority = kDefaultAttributePriority)
{
    // The name goes in twice, as the key in the type record and into the attribute itself, so the
    // two must stay the same. The offset is taken from the member pointer alone; no object exists
    // at this point.
    typeInfo.SetAttribute(name, MakeAttribute<Owner, T>(GetMemberOffset(member), name, priority));
}

// Constructing one is the whole registration; the object holds no state. TARVEL_REGISTER makes it
// a namespace-scope static, and the order of those between source files is not fixed, so another
// static's initialiser can't count on a class being registered yet. The macro also pastes the
// class name into the variable's name, so it takes a plain identifier without a namespace prefix.
template <class T>
struct SFactoryRegistrar
{
    // The key is the string that the type id is hashed from, the class's name or its override, so
    // a rename changes both. Only the name and a function pointer are handed over: neither an
    // object nor the type record is built here.
    SFactoryRegistrar() { IDynamicObject::RegisterFactory(T::GetStaticTypeName(), &Create); }

    // T must be complete, not abstract, and constructible without arguments from outside. Default
    // arguments will do: a CLayer made here has isRuntimeLayer false. A class such as
    // SPimplSupport, whose only constructor is protected and needs data, can be described but not
    // registered. The object is made by an ordinary new expression, so an operator new that the
    // class declares is used here too, and the caller owns the result through its base.
    static std::unique_ptr<IDynamicObject> Create() { return std::make_unique<T>(); }
};
