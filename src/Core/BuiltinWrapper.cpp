/*
 * Builds the type descriptions of the wrappers around a string, int, float and double, whose one
 * attribute here is value, and sets up a registrar for each.
 */
#include <Tarvel/BuiltinWrapper.h>

template <class T>
SDynamicTypeInfo* SBuiltinWrapper<T>::GetTypeInfoStatic()
{
    static SDynamicTypeInfo info(GetStaticTypeName(), ReflectedParent::GetTypeInfoStatic(), &RegisterAttributes);
    return &info;
}

template <class T>
void SBuiltinWrapper<T>::RegisterAttributes(SDynamicTypeInfo& typeInfo)
{
    TARVEL_ATTRIBUTE(value);
}

// The member definitions stand in this source file, so other sources can link only to the wrappers
// instantiated here.
template struct SBuiltinWrapper<geString>;
template struct SBuiltinWrapper<int>;
template struct SBuiltinWrapper<float>;
template struct SBuiltinWrapper<double>;

namespace
{
const SFactoryRegistrar<SBuiltinWrapper<geString>> kStringRegistrar;
const SFactoryRegistrar<SBuiltinWrapper<int>> kIntRegistrar;
const SFactoryRegistrar<SBuiltinWrapper<float>> kFloatRegistrar;
const SFactoryRegistrar<SBuiltinWrapper<double>> kDoubleRegistrar;
} // namespace
