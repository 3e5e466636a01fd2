#include <Tarvel/DynamicObject.h>

#include <Tarvel/DynamicTypeInfo.h>

#include <map>

namespace
{
/// On the process heap and made on first use, because factories register while the libraries load.
std::map<std::string, IDynamicObject::Factory>& GetFactories()
{
    static auto& factories = *new std::map<std::string, IDynamicObject::Factory>;
    return factories;
}
} // namespace

void IDynamicObject::RegisterFactory(const std::string& className, Factory factory)
{
    GetFactories()[className] = std::move(factory);
}

std::unique_ptr<IDynamicObject> IDynamicObject::Create(const std::string& className)
{
    const auto found = GetFactories().find(className);
    if (found == GetFactories().end() || !found->second)
    {
        return nullptr;
    }
    // A copy, since a factory may register another under its own name, which destroys it.
    const Factory factory = found->second;
    return factory();
}

SDynamicTypeInfo* IDynamicObject::GetTypeInfoStatic()
{
    static SDynamicTypeInfo info("IDynamicObject");
    return &info;
}
