/*
 * Matches grids to sources by name at the time of each call.
 */
#include "Controls/DataBindings.h"

#include "Controls/ElementDataGrid.h"

#include <algorithm>

namespace Rocket::Controls
{

DataBindings& DataBindings::Get()
{
    static DataBindings& bindings = *new DataBindings;
    return bindings;
}

DataSource* DataBindings::FindSource(const Core::String& name) const
{
    // Runs from the back, so the newest of several sources with one name wins until it is erased.
    const auto found = std::ranges::find(sources.rbegin(), sources.rend(), name, &DataSource::GetDataSourceName);
    return found == sources.rend() ? nullptr : *found;
}

std::vector<Core::Reference<ElementDataGrid>> DataBindings::FindGrids(const DataSource& source) const
{
    std::vector<Core::Reference<ElementDataGrid>> fed;
    for (ElementDataGrid* grid : grids)
    {
        if (FindSource(grid->GetSourceName()) == &source)
        {
            // Adds a reference, so the grid outlives the caller's loop even if its document drops
            // it.
            fed.emplace_back(grid);
        }
    }
    return fed;
}

} // namespace Rocket::Controls
