#pragma once

#include <Tarvel/Reflection.h>

/// One plain value as a reflected object, so that a list of them can be an attribute. T is geString, int, float or
/// double.
template <class T>
struct TARVEL_API SBuiltinWrapper : IDynamicObject
{
    static constexpr const char* GetStaticTypeNameOverride()
    {
        return std::is_same_v<T, geString> ? "geStringWrapper"
               : std::is_same_v<T, int>    ? "intWrapper"
               : std::is_same_v<T, float>  ? "floatWrapper"
                                           : "doubleWrapper";
    }

    TARVEL_CLASS(SBuiltinWrapper, IDynamicObject)

    SBuiltinWrapper() = default;
    explicit SBuiltinWrapper(T initial) : value(std::move(initial)) {}

    T value{};
};

extern template struct SBuiltinWrapper<geString>;
extern template struct SBuiltinWrapper<int>;
extern template struct SBuiltinWrapper<float>;
extern template struct SBuiltinWrapper<double>;

/// A list of strings that can be an attribute.
using ReflectedStrings = geVector<std::unique_ptr<SBuiltinWrapper<geString>>>;
