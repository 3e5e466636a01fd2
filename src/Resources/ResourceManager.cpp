/*
 * Hands out textures and behaviour trees by name, loading each at its first request and finding it
 * again by its path. Textures are held weakly: one lives as long as a caller holds it, and is
 * loaded anew if asked for after that. Trees are owned here, so callers get a plain pointer that
 * they must not delete.
 */
#include <Tarvel/ResourceManager.h>

#include <Tarvel/AI/BehaviorTree.h>
#include <Tarvel/Assert.h>
#include <Tarvel/Filesystem.h>
#include <Tarvel/Platform.h>

#include "Resources/ImageFiles.h"

#include <SFML/Graphics/Texture.hpp>

#include <optional>

struct SResourceManagerData : SPimplData
{
    TARVEL_HEAP_OPERATORS(SResourceManagerData)

    /// By full path.
    geHashMap<geString, std::weak_ptr<sf::Texture>> m_textures;
    geHashMap<geString, std::unique_ptr<CBehaviorTree>> m_behaviorTrees;
    /// Asked at the first texture: SFML aborts the process when it makes a texture without a display.
    std::optional<bool> m_hasDisplay;
};

CResourceManager::CResourceManager() : SPimplSupport(std::make_unique<SResourceManagerData>()) {}

std::shared_ptr<sf::Texture> CResourceManager::GetTexture(const geString& name)
{
    const geString path = CFilesystem::PathRelativeToData(name);
    std::optional<bool>& hasDisplay = GetData().m_hasDisplay;
    if (!hasDisplay)
    {
        hasDisplay = IsDisplayAvailable();
        TARVEL_CHECK(*hasDisplay, "There is no display, so no texture is loaded, the first being %s",
                     ToNativePath(path).c_str());
    }
    if (!*hasDisplay)
    {
        return nullptr;
    }
    // A reference into the map, so that the assignment below fills the entry. A new entry and an
    // expired one both lock to null.
    std::weak_ptr<sf::Texture>& entry = GetData().m_textures[path];
    std::shared_ptr<sf::Texture> texture = entry.lock();
    if (!texture)
    {
        entry = texture = std::make_shared<sf::Texture>();
        // An empty name gets a texture with nothing loaded into it, not null.
        if (!name.empty())
        {
            LoadTextureFile(*texture, ToNativePath(path));
        }
    }
    return texture;
}

IBehaviorTree* CResourceManager::GetBehaviorTree(const geString& name)
{
    std::unique_ptr<CBehaviorTree>& tree = GetData().m_behaviorTrees[CFilesystem::PathRelativeToData(name)];
    if (!tree)
    {
        // Stored before it is loaded, so later requests return this same tree without another
        // load.
        tree = std::make_unique<CBehaviorTree>();
        tree->Load(name);
    }
    return tree.get();
}

SResourceManagerData& CResourceManager::GetData() const
{
    return static_cast<SResourceManagerData&>(*m_pimpl);
}
