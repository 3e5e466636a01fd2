/*
 * Builds the engine's XML data by joining strings, from the inside out: components go into an
 * entity, entities into a layer, items into a database. Nothing is parsed or escaped, so callers
 * pass text that is already valid where it lands.
 */
#include "harness/DataFiles.h"

namespace
{
std::string StringsXml(const std::vector<std::string>& strings)
{
    std::string xml;
    for (const std::string& value : strings)
    {
        // The value stands between single quotes, so it must not contain one.
        xml += "<geStringWrapper value='" + value + "'/>";
    }
    return xml;
}
} // namespace

std::string EntityXml(const std::string& attributes, const std::string& components)
{
    // The attributes are ready-made text, such as "m_x='1'", and may be empty.
    return "<CEntity " + attributes + "><m_components>" + components + "</m_components></CEntity>";
}

std::string ArchetypeXml(const std::string& name, const std::string& components, const std::string& attributes)
{
    return "<CArchetype m_archetypeName='" + name + "'><m_entityAsTemplate " + attributes + "><m_components>" +
           components + "</m_components></m_entityAsTemplate></CArchetype>";
}

std::string LayerXml(const std::string& name, const std::string& entities, const std::string& attributes)
{
    return "<CLayer mName='" + name + "' " + attributes + "><mEntities>" + entities + "</mEntities></CLayer>";
}

std::string DatabaseXml(const std::string& name, const std::string& items)
{
    return "<CDatabase m_databaseName='" + name + "'><m_items>" + items + "</m_items></CDatabase>";
}

std::string DatabaseListXml(const std::vector<std::string>& names)
{
    return "<List><m_databaseList>" + StringsXml(names) + "</m_databaseList></List>";
}

std::string LayerListXml(const std::vector<std::string>& names, const std::string& scale)
{
    // The coefficients are the weights of x, y and z: with a scale of 2, the point (3, 4, 5) lands
    // on (6, 8).
    return "<CWorld mXGridIsoCoefs='" + scale + ",0,0' mYGridIsoCoefs='0," + scale + ",0'><m_layerList>" +
           StringsXml(names) + "</m_layerList></CWorld>";
}
