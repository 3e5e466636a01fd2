#pragma once

#include <Tarvel/DynamicObject.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

struct SPimplData;

/// A string that is stored as its element's text rather than as an XML attribute.
class CTextAttribute : public geString
{
public:
    using geString::geString;
    using geString::operator=;
};

/// The objects read from those children of the owner's element that bear the attribute's name, each created as the
/// class of that name. It is never written.
class CSameTypeCollection : public geVector<std::unique_ptr<IDynamicObject>>
{
};

/// How a visitor reaches a container of owned objects without knowing its type.
struct SContainerAccessor
{
    /// Visits the elements in the container's order.
    std::function<void(const std::function<void(IDynamicObject&)>&)> ForEach;

    /// Takes the object over. One that is not of the container's element type is destroyed.
    std::function<void(std::unique_ptr<IDynamicObject>&)> Add;

    /// The first element of that very class, or null.
    std::function<IDynamicObject*(std::uint64_t typeId)> FindByTypeId;
};

/// A kind of value that no attribute has; the XML visitors report it.
struct SCallbackPair
{
    std::function<void()> first;
    std::function<void()> second;
};

/// Does something with one reflected member. Each operation gets the member itself, the attribute's name and the
/// object that the member belongs to.
class TARVEL_API IAttributeVisitor
{
public:
    virtual void VisitCollection(CSameTypeCollection& value, const char* name, IDynamicObject* owner) = 0;
    virtual void VisitText(CTextAttribute& value, const char* name, IDynamicObject* owner) = 0;
    virtual void VisitVec2(glm::vec2& value, const char* name, IDynamicObject* owner) = 0;
    virtual void VisitVec3(glm::vec3& value, const char* name, IDynamicObject* owner) = 0;
    virtual void VisitObject(IDynamicObject& value, const char* name, IDynamicObject* owner) = 0;
    virtual void VisitPimpl(std::unique_ptr<SPimplData>& value, const char* name, IDynamicObject* owner) = 0;
    virtual void VisitCallbacks(SCallbackPair value, const char* name, IDynamicObject* owner) = 0;
    virtual void VisitBool(bool& value, const char* name, IDynamicObject* owner) = 0;
    virtual void VisitDouble(double& value, const char* name, IDynamicObject* owner) = 0;
    virtual void VisitFloat(float& value, const char* name, IDynamicObject* owner) = 0;
    virtual void VisitContainer(SContainerAccessor value, const char* name, IDynamicObject* owner) = 0;
    virtual void VisitString(geString& value, const char* name, IDynamicObject* owner) = 0;
    virtual void VisitUInt64(std::uint64_t& value, const char* name, IDynamicObject* owner) = 0;
    virtual void VisitInt(int& value, const char* name, IDynamicObject* owner) = 0;

protected:
    ~IAttributeVisitor() = default;
};
