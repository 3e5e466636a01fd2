#include <Tarvel/World.h>

#include <Tarvel/Archive.h>
#include <Tarvel/Components/BindingComponent.h>
#include <Tarvel/Filesystem.h>
#include <Tarvel/Platform.h>
#include <Tarvel/Random.h>

#include "Core/Math.h"

#include <algorithm>
#include <filesystem>

namespace
{
constexpr const char* kLayerListName = "layer_list";
constexpr const char* kRuntimeLayerName = "~runtime";
constexpr std::uint64_t kSeedsPerSecond = 1000;

/// Layer names come from files, and must name a file of their own within the level's folder.
bool CheckLayerFileName(const geString& name)
{
    using namespace std::string_view_literals;
    const bool usable =
        !name.empty() && name != ".." && name != kLayerListName && name.find_first_of("/\\\0"sv) == geString::npos;
    return TARVEL_CHECK(usable, "\"%s\" can't be the name of a layer's file", name.c_str());
}

bool SaveObject(IDynamicObject& object, const geString& path)
{
    COutputArchive archive(path);
    archive.WriteObject(&object, object.GetTypeName());
    return archive.SaveToFile();
}

void RestoreBindings(const CLayer& layer)
{
    for (const std::unique_ptr<CEntity>& entity : layer.GetEntities())
    {
        if (auto* binding = entity->GetComponent<CBindingComponent>())
        {
            binding->JoinParent();
        }
    }
}
} // namespace

geString CWorld::GetLevelFile(const geString& name) const
{
    return CFilesystem::PathRelativeToData("world\\" + m_levelName + '\\' + name + ".xml");
}

void CWorld::Load(geString levelName)
{
    m_levelName = std::move(levelName);
    LoadAllLayers();
}

void CWorld::LoadAllLayers()
{
    CInputArchive list(GetLevelFile(kLayerListName));
    list.LoadObject(this, GetTypeName());
    m_ownsLayerList = !list.IsEmpty();
    CRandom::GetInstance()->SetSeed(TruncateSaturated<std::uint64_t>(m_time) * kSeedsPerSecond);

    for (const auto& entry : m_layerList)
    {
        LoadLayer(entry->value);
    }
    // A parent may come after its child, in the same file or a later one.
    for (const SLoadedLayer& loaded : m_layers)
    {
        RestoreBindings(*loaded.layer);
    }

    m_runtimeLayer = m_layers.emplace_back(SLoadedLayer{std::make_unique<CLayer>(true), {}}).layer.get();
    m_runtimeLayer->SetName(kRuntimeLayerName);
}

void CWorld::LoadLayer(const geString& entry)
{
    const geString path = GetLevelFile(entry);
    if (!CheckLayerFileName(entry) || !TARVEL_CHECK(std::ranges::count(m_layers, path, &SLoadedLayer::path) == 0,
                                                    "The layer \"%s\" is listed twice", entry.c_str()))
    {
        return;
    }
    if (std::unique_ptr<CLayer> layer = CInputArchive(path).LoadRootObject<CLayer>())
    {
        layer->SpawnEntities();
        m_layers.push_back({std::move(layer), path});
    }
}

bool CWorld::SaveAllLayers()
{
    bool allWritten = SaveLayerList();
    geVector<geString> writtenPaths;
    for (const SLoadedLayer& loaded : m_layers)
    {
        if (!loaded.layer->IsRuntimeLayer() && !SaveLayer(loaded, writtenPaths))
        {
            allWritten = false;
        }
    }
    return allWritten;
}

bool CWorld::SaveLayerList()
{
    const geString path = GetLevelFile(kLayerListName);
    const std::string nativePath = ToNativePath(path);
    std::error_code error;
    if (!TARVEL_CHECK(m_ownsLayerList || !std::filesystem::exists(nativePath, error),
                      "%s was not saved: it could not be read, and would be lost", nativePath.c_str()) ||
        !SaveObject(*this, path))
    {
        return false;
    }
    m_ownsLayerList = true;
    return true;
}

bool CWorld::SaveLayer(const SLoadedLayer& loaded, geVector<geString>& writtenPaths)
{
    const geString& name = loaded.layer->GetName();
    if (!CheckLayerFileName(name))
    {
        return false;
    }
    // A listed file is another layer's even if that layer could not be loaded.
    const geString path = GetLevelFile(name);
    const bool listed = std::ranges::count(m_layerList, name, &SBuiltinWrapper<geString>::value) != 0;
    const bool taken = (listed && path != loaded.path) || std::ranges::count(writtenPaths, path) != 0;
    if (!TARVEL_CHECK(!taken, "The layer \"%s\" was not saved: %s belongs to another layer", name.c_str(),
                      ToNativePath(path).c_str()))
    {
        return false;
    }
    writtenPaths.push_back(path);
    return SaveObject(*loaded.layer, path);
}
