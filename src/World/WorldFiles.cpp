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

bool Exists(const geString& path)
{
    std::error_code error;
    return std::filesystem::exists(ToNativePath(path), error);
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
    const auto hasFile = [&](const SLoadedLayer& loaded) { return std::ranges::count(loaded.files, entry) != 0; };
    if (!CheckLayerFileName(entry) ||
        !TARVEL_CHECK(std::ranges::none_of(m_layers, hasFile), "The layer \"%s\" is listed twice", entry.c_str()))
    {
        return;
    }
    if (std::unique_ptr<CLayer> layer = CInputArchive(GetLevelFile(entry)).LoadRootObject<CLayer>())
    {
        layer->SpawnEntities();
        m_layers.push_back({std::move(layer), {entry}});
    }
}

bool CWorld::SaveAllLayers()
{
    bool allWritten = SaveLayerList();
    for (SLoadedLayer& loaded : m_layers)
    {
        if (!loaded.layer->IsRuntimeLayer() && !SaveLayer(loaded))
        {
            allWritten = false;
        }
    }
    return allWritten;
}

bool CWorld::SaveLayerList()
{
    const geString path = GetLevelFile(kLayerListName);
    if (!TARVEL_CHECK(m_ownsLayerList || !Exists(path), "%s was not saved: it could not be read, and would be lost",
                      ToNativePath(path).c_str()) ||
        !SaveObject(*this, path))
    {
        return false;
    }
    m_ownsLayerList = true;
    return true;
}

bool CWorld::SaveLayer(SLoadedLayer& loaded)
{
    const geString& name = loaded.layer->GetName();
    if (!CheckLayerFileName(name))
    {
        return false;
    }
    const geString path = GetLevelFile(name);
    if (std::ranges::count(loaded.files, name) != 0)
    {
        return SaveObject(*loaded.layer, path);
    }
    // A listed file is another layer's even while it is missing.
    const bool listed = std::ranges::count(m_layerList, name, &SBuiltinWrapper<geString>::value) != 0;
    if (!TARVEL_CHECK(!listed && !Exists(path),
                      "The layer \"%s\" was not saved: it would replace %s, which it was not read from", name.c_str(),
                      ToNativePath(path).c_str()) ||
        !SaveObject(*loaded.layer, path))
    {
        return false;
    }
    loaded.files.push_back(name);
    return true;
}
