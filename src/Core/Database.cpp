#include <Tarvel/Database.h>

#include <Tarvel/Archive.h>
#include <Tarvel/BuiltinWrapper.h>
#include <Tarvel/Filesystem.h>

#include "Core/FileName.h"

#include <algorithm>

struct SDatabaseData : SPimplData
{
    TARVEL_CLASS(SDatabaseData, SPimplData)

    ReflectedStrings m_databaseList;
    geVector<std::unique_ptr<CDatabase>> m_databases;
};

TARVEL_DESCRIBE(SDatabaseData)
{
    TARVEL_ATTRIBUTE(m_databaseList);
}

TARVEL_REGISTER(CDatabase)
{
    TARVEL_ATTRIBUTE(m_databaseName);
    TARVEL_ATTRIBUTE(m_items);
}

TARVEL_REGISTER(CDatabaseCollection) {}

namespace
{
constexpr const char* kListName = "database_list";

geString GetDatabasePath(const geString& name)
{
    return CFilesystem::PathRelativeToRoot("data//databases//" + name + ".xml");
}
} // namespace

CDatabaseCollection::CDatabaseCollection() : SPimplSupport(std::make_unique<SDatabaseData>()) {}

void CDatabaseCollection::LoadAllDatabases()
{
    CInputArchive(GetDatabasePath(kListName)).LoadObject(this, GetTypeName());
    for (const auto& entry : GetData().m_databaseList)
    {
        if (!CheckFileName(entry->value, kListName, "a database's"))
        {
            continue;
        }
        if (auto database = CInputArchive(GetDatabasePath(entry->value)).LoadRootObject<CDatabase>())
        {
            GetData().m_databases.push_back(std::move(database));
        }
    }
}

CDatabase* CDatabaseCollection::GetDatabase(std::string_view name) const
{
    const auto& databases = GetData().m_databases;
    const auto found = std::ranges::find(databases, name, &CDatabase::GetName);
    return found != databases.end() ? found->get() : nullptr;
}

SDatabaseData& CDatabaseCollection::GetData() const
{
    return static_cast<SDatabaseData&>(*m_pimpl);
}
