#pragma once

#include <Tarvel/Reflection.h>

/// The base of a class's private data. Its attributes are read and written as if they were the holder's own.
struct TARVEL_API SPimplData : IDynamicObject
{
    TARVEL_CLASS(SPimplData, IDynamicObject)
};

/// The base of a class that keeps its data out of its exported layout.
struct TARVEL_API SPimplSupport : IDynamicObject
{
    TARVEL_CLASS(SPimplSupport, IDynamicObject)

protected:
    /// The data must not be null; it lives as long as its holder.
    explicit SPimplSupport(std::unique_ptr<SPimplData> data) : m_pimpl(std::move(data)) {}

    std::unique_ptr<SPimplData> m_pimpl;
};
