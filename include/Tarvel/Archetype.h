#pragma once

#include <Tarvel/Entity.h>

/// A named template from which entities are made.
class TARVEL_API CArchetype : public IDynamicObject
{
    TARVEL_CLASS(CArchetype, IDynamicObject)

    static constexpr const char* kDatabaseName = "Archetype";

    /// The first archetype of that name in the archetype database; null when either is missing.
    static CArchetype* Find(std::string_view name);

    const geString& GetName() const { return m_archetypeName; }

    /// The template, which is never spawned itself.
    CEntity& GetEntity() { return m_entityAsTemplate; }

private:
    geString m_archetypeName;
    CEntity m_entityAsTemplate;
};
