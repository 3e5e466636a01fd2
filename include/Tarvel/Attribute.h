#pragma once

#include <Tarvel/AttributeVisitor.h>

#include <bit>
#include <concepts>
#include <cstddef>

constexpr std::uint64_t kDefaultAttributePriority = 100;

/// One reflected member of a class.
class TARVEL_API IAttribute
{
public:
    virtual ~IAttribute() = default;

    /// Hands the member of `object` to the visitor. The object must be of the class that has this attribute.
    virtual void Accept(IDynamicObject* object, IAttributeVisitor& visitor) = 0;

    virtual const char* GetName() const = 0;

    /// Higher priorities are read and written first.
    virtual std::uint64_t GetPriority() const = 0;
};

namespace AttributeDetail
{
/// An empty place in a vector, such as one that an entity has left in its layer's, holds no element.
template <class T>
IDynamicObject* GetElement(const std::unique_ptr<T>& entry)
{
    return entry.get();
}

template <class T>
IDynamicObject* GetElement(const std::pair<const std::uint64_t, std::unique_ptr<T>>& entry)
{
    return entry.second.get();
}

template <class T, class Alloc>
void AddElement(std::vector<std::unique_ptr<T>, Alloc>& container, std::unique_ptr<IDynamicObject> object)
{
    if (std::unique_ptr<T> element = DynamicCast<T>(std::move(object)))
    {
        container.push_back(std::move(element));
    }
}

template <class T>
void AddElement(geMap<std::uint64_t, std::unique_ptr<T>>& container, std::unique_ptr<IDynamicObject> object)
{
    if (std::unique_ptr<T> element = DynamicCast<T>(std::move(object)))
    {
        const std::uint64_t typeId = element->GetTypeId();
        container[typeId] = std::move(element);
    }
}
} // namespace AttributeDetail

/// An accessor over a vector of owned objects, or over a map from type id to owned object.
template <class Container>
SContainerAccessor MakeContainerAccessor(Container& container)
{
    SContainerAccessor accessor;
    accessor.ForEach = [&container](const std::function<void(IDynamicObject&)>& visit) {
        for (const auto& entry : container)
        {
            if (IDynamicObject* element = AttributeDetail::GetElement(entry))
            {
                visit(*element);
            }
        }
    };
    accessor.Add = [&container](std::unique_ptr<IDynamicObject>& object) {
        AttributeDetail::AddElement(container, std::move(object));
    };
    accessor.FindByTypeId = [&container](std::uint64_t typeId) -> IDynamicObject* {
        for (const auto& entry : container)
        {
            if (IDynamicObject* element = AttributeDetail::GetElement(entry); element && element->GetTypeId() == typeId)
            {
                return element;
            }
        }
        return nullptr;
    };
    return accessor;
}

namespace AttributeDetail
{
/// The visitor's operation for each type of member that is handed over as it stands.
template <class T>
constexpr std::nullptr_t kOperation = nullptr;
template <>
inline constexpr auto kOperation<CSameTypeCollection> = &IAttributeVisitor::VisitCollection;
template <>
inline constexpr auto kOperation<CTextAttribute> = &IAttributeVisitor::VisitText;
template <>
inline constexpr auto kOperation<glm::vec2> = &IAttributeVisitor::VisitVec2;
template <>
inline constexpr auto kOperation<glm::vec3> = &IAttributeVisitor::VisitVec3;
template <std::derived_from<IDynamicObject> T>
constexpr auto kOperation<T> = &IAttributeVisitor::VisitObject;
template <>
inline constexpr auto kOperation<std::unique_ptr<SPimplData>> = &IAttributeVisitor::VisitPimpl;
template <>
inline constexpr auto kOperation<bool> = &IAttributeVisitor::VisitBool;
template <>
inline constexpr auto kOperation<double> = &IAttributeVisitor::VisitDouble;
template <>
inline constexpr auto kOperation<float> = &IAttributeVisitor::VisitFloat;
template <>
inline constexpr auto kOperation<geString> = &IAttributeVisitor::VisitString;
template <>
inline constexpr auto kOperation<std::uint64_t> = &IAttributeVisitor::VisitUInt64;
template <>
inline constexpr auto kOperation<int> = &IAttributeVisitor::VisitInt;
} // namespace AttributeDetail

/// The member of type T that lies at a fixed offset in every Owner.
template <class Owner, class T>
class CAttribute final : public IAttribute
{
public:
    CAttribute(std::uint64_t offset, std::string name, std::uint64_t priority)
        : m_offset(offset), m_name(std::move(name)), m_priority(priority)
    {
    }

    void Accept(IDynamicObject* object, IAttributeVisitor& visitor) override
    {
        T& member = *reinterpret_cast<T*>(reinterpret_cast<std::byte*>(static_cast<Owner*>(object)) + m_offset);
        if constexpr (std::is_member_pointer_v<decltype(AttributeDetail::kOperation<T>)>)
        {
            (visitor.*AttributeDetail::kOperation<T>)(member, GetName(), object);
        }
        else
        {
            static_assert(
                requires { member.begin(); }, "a member of this type can't be reflected");
            visitor.VisitContainer(MakeContainerAccessor(member), GetName(), object);
        }
    }

    const char* GetName() const override { return m_name.c_str(); }
    std::uint64_t GetPriority() const override { return m_priority; }

private:
    std::uint64_t m_offset;
    std::string m_name;
    std::uint64_t m_priority;
};

/// In the Itanium C++ ABI a pointer to a data member is the member's offset.
template <class Owner, class T>
std::uint64_t GetMemberOffset(T Owner::*member)
{
    return std::bit_cast<std::uint64_t>(member);
}

template <class Owner, class T>
std::unique_ptr<IAttribute> MakeAttribute(std::uint64_t offset, const char* name, std::uint64_t priority)
{
    return std::make_unique<CAttribute<Owner, T>>(offset, name, priority);
}
