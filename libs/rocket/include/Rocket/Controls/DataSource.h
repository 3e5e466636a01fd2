#pragma once

#include <Rocket/Core/Export.h>
#include <Rocket/Core/String.h>

namespace Rocket::Controls
{

/// Feeds the grids `<datagrid source="name.table">` for as long as it lives. Of two with one name, the newer does.
class ROCKET_API DataSource
{
public:
    explicit DataSource(const Core::String& name);
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;
    virtual ~DataSource();

    const Core::String& GetDataSourceName() const { return m_name; }

    /// Appends to `row` the markup of each field in `columns`; those left out are empty. Called during an update only.
    virtual void GetRow(Core::StringList& row, const Core::String& table, int rowIndex,
                        const Core::StringList& columns) = 0;
    /// Called during an update only: the first one, and the next one after a notification.
    virtual int GetNumRows(const Core::String& table) = 0;

protected:
    /// The grids insert the row elements at once, and fill their cells at the next update.
    void NotifyRowAdd(const Core::String& table, int firstRow, int count);
    /// The grids remove the row elements at once. Rows that don't exist are ignored.
    void NotifyRowRemove(const Core::String& table, int firstRow, int count);

private:
    Core::String m_name;
};

} // namespace Rocket::Controls
