#pragma once

#include <Rocket/Controls/DataSource.h>
#include <Rocket/Core/Reference.h>

#include <vector>

namespace Rocket::Controls
{

class ElementDataGrid;

/// The sources and grids that exist. They find each other by name on every use, so either may come or go first.
struct DataBindings
{
    /// Never destroyed, since a host's source may be a static object.
    static DataBindings& Get();

    /// The newest source of that name, or null.
    DataSource* FindSource(const Core::String& name) const;
    /// The grids that `source` feeds.
    std::vector<Core::Reference<ElementDataGrid>> FindGrids(const DataSource& source) const;

    std::vector<DataSource*> sources;
    std::vector<ElementDataGrid*> grids;
};

} // namespace Rocket::Controls
