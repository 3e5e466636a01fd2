#include <Tarvel/Entity.h>

#include <Tarvel/Archive.h>

#include "World/EntityData.h"

#include <sstream>

std::shared_ptr<geString> CEntity::ToString() const
{
    COutputArchive archive;
    archive.WriteObject(const_cast<CEntity*>(this), GetTypeName());
    std::ostringstream text;
    archive.SaveToStream(text);
    return std::make_shared<geString>(text.view());
}

void CEntity::FromString(const geString& text)
{
    std::istringstream stream{std::string(text)};
    CInputArchive archive(stream);
    if (!archive.IsEmpty())
    {
        ChangeWhileUnspawned([&] { Read(archive); });
    }
}

void CEntity::Read(CInputArchive& archive)
{
    SEntityData& data = GetData();
    const bool hadDefaults = data.m_loadFinalized || data.m_archetypeTemplate;
    const std::string previousArchetype(data.m_archetypeName);
    archive.LoadObject(this, GetTypeName());
    if (hadDefaults && std::string_view(data.m_archetypeName) != previousArchetype)
    {
        // The previous template has supplied the defaults so far, and would go on deciding what a save leaves out.
        data.m_archetypeTemplate = nullptr;
        data.ResolveArchetype();
        archive.LoadObject(this, GetTypeName());
    }
}

bool CEntity::OnLoadFinalized()
{
    // The first read finds the archetype; asking for a second one fills in what the text leaves to the archetype.
    GetData().ResolveArchetype();
    return std::exchange(GetData().m_loadFinalized, true);
}
