#pragma once

#include <Tarvel/Pimpl.h>
#include <Tarvel/Singleton.h>

namespace sf
{
class Texture;
}

class IBehaviorTree;
struct SResourceManagerData;

/// Loads each resource once. Names are relative to the data folder, and two spellings of a file are two resources.
class TARVEL_API CResourceManager : public CSingleton<CResourceManager>, public SPimplSupport
{
public:
    CResourceManager();

    /// A file that can't be read gives an empty texture. The texture goes with its last user. Without a display there
    /// are no textures: that is reported at the first call, and each call gives null.
    std::shared_ptr<sf::Texture> GetTexture(const geString& name);

    /// Never null: a file that can't be read is reported once, and gives a tree whose threads do nothing. The tree
    /// stays until the process ends.
    IBehaviorTree* GetBehaviorTree(const geString& name);

private:
    SResourceManagerData& GetData() const;
};
