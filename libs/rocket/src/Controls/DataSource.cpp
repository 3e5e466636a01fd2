/*
 * Registers each source for its lifetime and passes its row changes to the grids that it feeds at
 * that moment.
 */
#include "Controls/DataBindings.h"
#include "Controls/ElementDataGrid.h"

namespace Rocket::Controls
{
namespace
{

void ResetGrids(const DataSource& source)
{
    for (const auto& grid : DataBindings::Get().FindGrids(source))
    {
        grid->Reset();
    }
}

} // namespace

DataSource::DataSource(const Core::String& name) : m_name(name)
{
    DataBindings::Get().sources.push_back(this);
    ResetGrids(*this);
}

DataSource::~DataSource()
{
    // Must come before the erasure, since FindGrids matches registered sources only. The grids
    // just empty here; at their next update an older source of that name can take over.
    ResetGrids(*this);
    std::erase(DataBindings::Get().sources, this);
}

void DataSource::NotifyRowAdd(const Core::String& table, int firstRow, int count)
{
    for (const auto& grid : DataBindings::Get().FindGrids(*this))
    {
        grid->OnRowAdd(table, firstRow, count);
    }
}

void DataSource::NotifyRowRemove(const Core::String& table, int firstRow, int count)
{
    for (const auto& grid : DataBindings::Get().FindGrids(*this))
    {
        grid->OnRowRemove(table, firstRow, count);
    }
}

} // namespace Rocket::Controls
