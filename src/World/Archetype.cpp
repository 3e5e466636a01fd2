/*
 * Registers an archetype's name and template entity as attributes and finds archetypes by name in
 * the database.
 */
#include <Tarvel/Archetype.h>

#include <Tarvel/Database.h>

TARVEL_REGISTER(CArchetype)
{
    TARVEL_ATTRIBUTE(m_archetypeName);
    TARVEL_ATTRIBUTE(m_entityAsTemplate);
}

CArchetype* CArchetype::Find(std::string_view name)
{
    return CDatabaseCollection::GetInstance()->FindItem<CArchetype>(kDatabaseName, name);
}
