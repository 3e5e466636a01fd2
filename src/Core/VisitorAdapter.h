#pragma once

#include <Tarvel/Pimpl.h>

/// Turns the visitor's fourteen operations into overloads of Derived::Visit(value, name, owner), so that one
/// template can serve all the kinds of value that a visitor treats alike.
template <class Derived>
class CVisitorAdapter : public IAttributeVisitor
{
    using Name = const char*;
    using Owner = IDynamicObject*;

public:
    void VisitCollection(CSameTypeCollection& value, Name name, Owner owner) final { Pass(value, name, owner); }
    void VisitText(CTextAttribute& value, Name name, Owner owner) final { Pass(value, name, owner); }
    void VisitVec2(glm::vec2& value, Name name, Owner owner) final { Pass(value, name, owner); }
    void VisitVec3(glm::vec3& value, Name name, Owner owner) final { Pass(value, name, owner); }
    void VisitObject(IDynamicObject& value, Name name, Owner owner) final { Pass(value, name, owner); }
    void VisitPimpl(std::unique_ptr<SPimplData>& value, Name name, Owner owner) final { Pass(*value, name, owner); }
    void VisitCallbacks(SCallbackPair value, Name name, Owner owner) final { Pass(value, name, owner); }
    void VisitBool(bool& value, Name name, Owner owner) final { Pass(value, name, owner); }
    void VisitDouble(double& value, Name name, Owner owner) final { Pass(value, name, owner); }
    void VisitFloat(float& value, Name name, Owner owner) final { Pass(value, name, owner); }
    void VisitContainer(SContainerAccessor value, Name name, Owner owner) final { Pass(value, name, owner); }
    void VisitString(geString& value, Name name, Owner owner) final { Pass(value, name, owner); }
    void VisitUInt64(std::uint64_t& value, Name name, Owner owner) final { Pass(value, name, owner); }
    void VisitInt(int& value, Name name, Owner owner) final { Pass(value, name, owner); }

protected:
    ~CVisitorAdapter() = default;

private:
    template <class T>
    void Pass(T& value, Name name, Owner owner)
    {
        static_cast<Derived*>(this)->Visit(value, name, owner);
    }
};

/// The kinds of value that are compared and copied as a whole: scalars, vectors, strings and texts.
template <class T>
concept PlainValue = std::is_arithmetic_v<T> || std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3> ||
    std::derived_from<T, geString>;
