#pragma once

#include <Tarvel/Pimpl.h>
#include <Tarvel/Singleton.h>

struct SDatabaseData;

/// A named list of reflected objects of any class. Lookups match an item's very class, not its bases.
class TARVEL_API CDatabase : public IDynamicObject
{
    TARVEL_CLASS(CDatabase, IDynamicObject)

    const geString& GetName() const { return m_databaseName; }
    std::size_t GetItemCount() const { return m_items.size(); }

    /// Null when the item is no T or the index is past the end.
    template <class T>
    T* GetItem(std::size_t index) const
    {
        return index < m_items.size() ? ExactCast<T>(m_items[index].get()) : nullptr;
    }

    /// The first T, in file order, whose GetName equals the name; null when there is none. Each class of item is
    /// indexed by name at its first lookup, and the items that a load has added since join the index at the next.
    template <class T>
    T* FindItem(std::string_view name) const
    {
        const std::size_t index = FindIndex(T::GetStaticTypeId(), name, [](const IDynamicObject& item) {
            return std::string_view(static_cast<const T&>(item).GetName());
        });
        return index < m_items.size() ? static_cast<T*>(m_items[index].get()) : nullptr;
    }

    ~CDatabase() override;

private:
    struct SIndex;
    using NameOf = std::string_view (*)(const IDynamicObject& item);

    /// The index of the first item of the class whose name is the name; the item count when there is none.
    std::size_t FindIndex(std::uint64_t typeId, std::string_view name, NameOf nameOf) const;

    geString m_databaseName;
    geVector<std::unique_ptr<IDynamicObject>> m_items;
    mutable std::unique_ptr<SIndex> m_index;
};

/// The game's static data. Databases and their items live until the process ends.
class TARVEL_API CDatabaseCollection : public CSingleton<CDatabaseCollection>, public SPimplSupport
{
    TARVEL_CLASS(CDatabaseCollection, SPimplSupport)

    CDatabaseCollection();

    /// Loads the files that data/databases/database_list.xml names, skipping those that are missing or unreadable,
    /// and reporting names that don't name a file of that folder.
    /// The host calls it once, after Tarvel_Init; resource sets load their textures, which needs a display.
    void LoadAllDatabases();

    /// The first database that carries this name in its file; null when there is none.
    CDatabase* GetDatabase(std::string_view name) const;

    /// Null when the database or the item is missing.
    template <class T>
    T* FindItem(std::string_view databaseName, std::string_view itemName) const
    {
        const CDatabase* database = GetDatabase(databaseName);
        return database ? database->FindItem<T>(itemName) : nullptr;
    }

private:
    SDatabaseData& GetData() const;
};
