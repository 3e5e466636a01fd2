/*
 * Loads the databases that a list file names, and finds databases and their items by name. The
 * collection reads the list into m_databaseList, then loads one file for each usable entry. Both
 * lookups give the first of equal names, but the map of databases is filled during loading, while
 * a database indexes its items when it is first searched.
 */
#include <Tarvel/Database.h>

#include <Tarvel/Archive.h>
#include <Tarvel/BuiltinWrapper.h>
#include <Tarvel/Filesystem.h>
#include <Tarvel/Platform.h>

#include "Core/FileName.h"
#include "Core/FirstOfName.h"

struct SDatabaseData : SPimplData
{
    TARVEL_CLASS(SDatabaseData, SPimplData)

    ReflectedStrings m_databaseList;
    // Owns the databases. The map below points to them, and they stay in place when the vector
    // grows, since it holds only pointers.
    geVector<std::unique_ptr<CDatabase>> m_databases;
    FirstOfName<CDatabase*> m_firstDatabaseOfName;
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

struct CDatabase::SIndex
{
    // One index for each type id, since items of different types may share a name.
    geHashMap<std::uint64_t, CFirstOfNameIndex> classes;
};

CDatabase::~CDatabase() = default;

std::size_t CDatabase::FindIndex(std::uint64_t typeId, std::string_view name, NameOf nameOf) const
{
    if (!m_index)
    {
        m_index = std::make_unique<SIndex>();
    }
    CFirstOfNameIndex& index = m_index->classes[typeId];
    // Null items and those of other types are left out but still counted as seen, so the index
    // gives places in m_items itself: if only the last of three items has the type, it is found at
    // 2.
    index.CatchUp(m_items, [&](const std::unique_ptr<IDynamicObject>& item) -> std::optional<std::string_view> {
        if (item && item->GetTypeId() == typeId)
        {
            return nameOf(*item);
        }
        return std::nullopt;
    });
    // The size of m_items, one past the last place, stands for "not found".
    return index.Find(name).value_or(m_items.size());
}

CDatabaseCollection::CDatabaseCollection() : SPimplSupport(std::make_unique<SDatabaseData>()) {}

void CDatabaseCollection::LoadAllDatabases()
{
    const geString listPath = GetDatabasePath(kListName);
    CInputArchive(listPath).LoadObject(this, GetTypeName());
    const std::string listEntry = "An entry of the database list " + ToNativePath(listPath);
    for (const auto& entry : GetData().m_databaseList)
    {
        // The short circuit keeps an empty value from being reported a second time by
        // CheckFileName, which refuses it too.
        if (!CheckNamesFile(entry->value, listEntry, "database file: its value is empty") ||
            !CheckFileName(entry->value, kListName, "a database's"))
        {
            continue;
        }
        if (auto database = CInputArchive(GetDatabasePath(entry->value)).LoadRootObject<CDatabase>())
        {
            // This comes before the move, which leaves `database` null. A second database of the
            // same name is still kept in the vector, but try_emplace leaves the name with the
            // first.
            GetData().m_firstDatabaseOfName.try_emplace(database->GetName(), database.get());
            GetData().m_databases.push_back(std::move(database));
        }
    }
}

CDatabase* CDatabaseCollection::GetDatabase(std::string_view name) const
{
    const auto& databases = GetData().m_firstDatabaseOfName;
    const auto found = databases.find(name);
    return found != databases.end() ? found->second : nullptr;
}

SDatabaseData& CDatabaseCollection::GetData() const
{
    return static_cast<SDatabaseData&>(*m_pimpl);
}
