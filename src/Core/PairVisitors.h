#pragma once

#include "Core/VisitorAdapter.h"
#include "Core/XMLOutputVisitor.h"

#include <typeinfo>

/// Remembers the first of the two values that a visitor is shown.
class CFirstValue
{
public:
    /// The first value, when this is a later one of the same kind; otherwise null.
    template <class T>
    const T* PairWith(const T& value)
    {
        if (!m_kind)
        {
            m_kind = &typeid(T);
            m_value = &value;
            return nullptr;
        }
        return *m_kind == typeid(T) ? static_cast<const T*>(m_value) : nullptr;
    }

private:
    const std::type_info* m_kind = nullptr;
    const void* m_value = nullptr;
};

/// Shown one attribute of a source and then of a target, copies it if it is a plain value.
class CCopyAttributeVisitor final : public CVisitorAdapter<CCopyAttributeVisitor>
{
public:
    template <class T>
    void Visit(T& value, const char* /*name*/, IDynamicObject* /*owner*/)
    {
        [[maybe_unused]] const T* source = m_source.PairWith(value);
        if constexpr (PlainValue<T>)
        {
            if (source)
            {
                value = *source;
            }
        }
    }

private:
    CFirstValue m_source;
};

/// Shown one attribute of an object and then of its default, tells whether they are equal plain values. For a nested
/// object it hands the default's counterpart to the output visitor, which then compares the two member by member.
class CCompareAttributeVisitor final : public CVisitorAdapter<CCompareAttributeVisitor>
{
public:
    explicit CCompareAttributeVisitor(CAttributeXMLOutputVisitor& output) : m_output(output) {}

    bool IsEqual() const { return m_equal; }

    template <class T>
    void Visit(T& value, const char* /*name*/, IDynamicObject* /*owner*/)
    {
        [[maybe_unused]] const T* first = m_first.PairWith(value);
        m_equal = false;
        if constexpr (PlainValue<T>)
        {
            m_equal = first && *first == value;
        }
        else if constexpr (std::derived_from<T, IDynamicObject>)
        {
            m_output.SetDefaultOverride(first ? &value : nullptr);
        }
    }

private:
    bool m_equal = false;
    CFirstValue m_first;
    CAttributeXMLOutputVisitor& m_output;
};
