#include <Tarvel/World.h>

#include <Tarvel/Archive.h>
#include <Tarvel/Components/BindingComponent.h>
#include <Tarvel/Filesystem.h>
#include <Tarvel/Platform.h>
#include <Tarvel/Random.h>

#include "Core/FileName.h"
#include "Core/Math.h"
#include "Platform/System.h"
#include "World/EntityData.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_set>

namespace
{
constexpr const char* kLayerListName = "layer_list";
constexpr const char* kRuntimeLayerName = "~runtime";
constexpr std::uint64_t kSeedsPerSecond = 1000;
constexpr const char* kFileExtension = ".xml";

bool CheckLayerFileName(const geString& name)
{
    return CheckFileName(name, kLayerListName, "a layer's");
}

bool Exists(const geString& path)
{
    std::error_code error;
    return std::filesystem::exists(ToNativePath(path), error);
}

/// The names of the folder's files, folded as file names compare: levels are often made where file names ignore case.
std::unordered_set<std::string> ListFiles(const geString& folder)
{
    std::unordered_set<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator file(ToNativePath(folder), error), end; !error && file != end;
         file.increment(error))
    {
        names.insert(FoldFileName(file->path().filename().string()));
    }
    return names;
}

bool SaveObject(IDynamicObject& object, const geString& path, Platform::CFileReplacer& files)
{
    COutputArchive archive(path);
    archive.WriteObject(&object, object.GetTypeName());
    return archive.SaveToFile(files);
}

void RestoreBindings(const CLayer& layer)
{
    const geVector<std::unique_ptr<CEntity>>& entities = layer.GetEntities();
    SEntityData::VisitPrefetched(
        entities.size(), [&entities](std::size_t slot) { return entities[slot].get(); },
        [](CEntity& entity) { CBindingComponent::JoinLineageOf(entity); });
}
} // namespace

geString CWorld::GetLevelFolder() const
{
    return CFilesystem::PathRelativeToData("world\\" + m_levelName + '\\');
}

geString CWorld::GetLevelFile(const geString& name) const
{
    return GetLevelFolder() + name + kFileExtension;
}

void CWorld::Load(geString levelName)
{
    m_levelName = std::move(levelName);
    LoadAllLayers();
}

void CWorld::LoadAllLayers()
{
    // A level without its list is most often a level's name or folder mistyped, which no later report would name.
    const geString listPath = GetLevelFile(kLayerListName);
    m_ownsLayerList = false;
    if (TARVEL_CHECK(Exists(listPath), "The level %s has no layer list: there is no file %s", m_levelName.c_str(),
                     ToNativePath(listPath).c_str()))
    {
        const std::array<glm::vec3, 2> projection = UnreadProjection();
        CInputArchive list(listPath);
        list.LoadObject(this, GetTypeName());
        m_ownsLayerList = !list.IsEmpty();
        CheckProjection(projection);
    }
    CRandom::GetInstance()->SetSeed(TruncateSaturated<std::uint64_t>(m_time) * kSeedsPerSecond);

    // As the save compares them: one file where file names ignore case.
    std::unordered_set<std::string> loadedFiles;
    const std::string listEntry = "An entry of the layer list " + ToNativePath(listPath);
    for (const auto& entry : m_layerList)
    {
        const geString& name = entry->value;
        if (CheckNamesFile(name, listEntry, "layer file: its value is empty") && CheckLayerFileName(name) &&
            TARVEL_CHECK(!loadedFiles.contains(FoldFileName(name)), "The layer \"%s\" is listed twice", name.c_str()) &&
            LoadLayer(name))
        {
            loadedFiles.insert(FoldFileName(name));
        }
    }
    // A parent may come after its child, in the same file or a later one.
    for (const SLoadedLayer& loaded : m_layers)
    {
        RestoreBindings(*loaded.layer);
    }

    m_runtimeLayer = m_layers.emplace_back(SLoadedLayer{std::make_unique<CLayer>(true), {}}).layer.get();
    m_runtimeLayer->SetName(kRuntimeLayerName);
}

bool CWorld::LoadLayer(const geString& entry)
{
    std::unique_ptr<CLayer> layer = CInputArchive(GetLevelFile(entry)).LoadRootObject<CLayer>();
    if (!layer)
    {
        return false;
    }
    layer->SpawnEntities();
    m_layers.push_back({std::move(layer), {entry}});
    return true;
}

/// What the files of one save share, so that the save looks into the level's folder once, not once for each file.
struct CWorld::SLevelSave
{
    /// Also removes the temporaries that killed saves left.
    Platform::CFileReplacer files;

    /// The folded names of the folder's files and of the list's entries, at the first layer saved under a new name,
    /// and of the files made since.
    std::optional<std::unordered_set<std::string>> heldFiles;
    std::unordered_set<std::string> listed;
};

bool CWorld::SaveAllLayers()
{
    SLevelSave save;
    bool allWritten = SaveLayerList(save);
    for (SLoadedLayer& loaded : m_layers)
    {
        if (!loaded.layer->IsRuntimeLayer() && !SaveLayer(loaded, save))
        {
            allWritten = false;
        }
    }
    save.files.Flush();
    return allWritten;
}

bool CWorld::SaveLayerList(SLevelSave& save)
{
    const geString path = GetLevelFile(kLayerListName);
    if (!TARVEL_CHECK(m_ownsLayerList || !Exists(path), "%s was not saved: it could not be read, and would be lost",
                      ToNativePath(path).c_str()) ||
        !SaveObject(*this, path, save.files))
    {
        return false;
    }
    m_ownsLayerList = true;
    return true;
}

bool CWorld::SaveLayer(SLoadedLayer& loaded, SLevelSave& save)
{
    // A layer without a name goes back to the file that it was read from.
    const geString name = loaded.layer->GetName().empty() ? loaded.files.front() : loaded.layer->GetName();
    if (!CheckLayerFileName(name))
    {
        return false;
    }
    const auto isName = [&](const geString& file) { return IsSameFileName(file, name); };
    const auto own = std::ranges::find_if(loaded.files, isName);
    const geString file = own != loaded.files.end() ? *own : name;
    if (own == loaded.files.end() && !MayCreateLayerFile(name, save))
    {
        return false;
    }
    if (!SaveObject(*loaded.layer, GetLevelFile(file), save.files))
    {
        return false;
    }
    if (own == loaded.files.end())
    {
        loaded.files.push_back(file);
        save.heldFiles->insert(FoldFileName(file + kFileExtension));
    }
    return TARVEL_CHECK(
        IsSameFileName(file, loaded.files.front()),
        "The layer \"%s\" was saved to %s, which the level's list doesn't name: the level won't load it", name.c_str(),
        ToNativePath(GetLevelFile(file)).c_str());
}

bool CWorld::MayCreateLayerFile(const geString& name, SLevelSave& save) const
{
    if (!save.heldFiles)
    {
        save.heldFiles = ListFiles(GetLevelFolder());
        for (const auto& entry : m_layerList)
        {
            save.listed.insert(FoldFileName(entry->value));
        }
    }
    // A listed file is another layer's even while it is missing.
    const bool taken =
        save.listed.contains(FoldFileName(name)) || save.heldFiles->contains(FoldFileName(name + kFileExtension));
    return TARVEL_CHECK(!taken, "The layer \"%s\" was not saved: it would replace %s, which it was not read from",
                        name.c_str(), ToNativePath(GetLevelFile(name)).c_str());
}
