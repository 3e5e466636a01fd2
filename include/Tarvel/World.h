#pragma once

#include <Tarvel/BuiltinWrapper.h>
#include <Tarvel/Layer.h>
#include <Tarvel/Singleton.h>
#include <Tarvel/TaskQueue.h>
#include <Tarvel/WorldGrid.h>

#include <array>

/// The world as entities see it.
class TARVEL_API IWorld
{
public:
    /// A sprite's z-bias; any int is one.
    enum class EZBias : int
    {
    };

    /// Loads the level in data/world/<levelName>; its entities spawn in the next update. A layer that can't be loaded
    /// is left out. Nothing is unloaded first: a game loads one level.
    virtual void Load(geString levelName) = 0;

    /// Files the entity's sprite for drawing at the entity's position, in place of where it was. These three do
    /// nothing for a dead handle or an entity without a sprite.
    virtual void AddEntityToWorld(CHandle<CEntity> entity) = 0;
    virtual void RemoveEntityFromWorld(CHandle<CEntity> entity) = 0;

    /// Takes the sprite out if it is filed in the cell of that position.
    virtual void RemoveFromWorldBlock(CHandle<CEntity> entity, const glm::vec3& position) = 0;

    /// The entities filed in the cell of the truncated position, parallax ones aside. The bounds are inclusive and
    /// compare as unsigned numbers.
    virtual geVector<CHandle<CEntity>> GetEntitiesAtPos(const glm::vec3& position, EZBias minZBias,
                                                        EZBias maxZBias) = 0;

protected:
    ~IWorld() = default;
};

/// The running level: its layers, its time, its projection and the grid by which it is drawn.
class TARVEL_API CWorld : public IWorld, public IDynamicObject, public CSingleton<CWorld>
{
    TARVEL_CLASS(CWorld, IDynamicObject)

    void Load(geString levelName) override;

    /// Writes the layer list, and each layer to the file of its name; a layer without a name, or whose name is its
    /// file's in another case, goes to the file it was read from. Returns whether all were written where the next load
    /// reads them. A file that can't be written, or whose writing would destroy something else, is reported and stays
    /// as it was; a layer written to a file that the list doesn't name is reported too.
    bool Save() { return SaveAllLayers(); }

    /// One fixed step of dt seconds: the posted tasks, the pre-physics pass, physics, the post-physics pass.
    void Update(float dt);

    /// Runs the task at the start of the next update.
    void PostWorldUpdateTask(const std::function<void()>& task) { m_tasks.Push(task); }

    /// The first layer of that name, or null.
    CLayer* GetLayerByName(const char* name) const;

    /// Where entities go that are not part of the level; null before a load.
    CLayer* GetRuntimeLayer() const { return m_runtimeLayer; }

    void AddEntityToWorld(CHandle<CEntity> entity) override;
    void RemoveEntityFromWorld(CHandle<CEntity> entity) override;
    void RemoveFromWorldBlock(CHandle<CEntity> entity, const glm::vec3& position) override;

    /// The cell of the main grid at those keys; an empty one where no sprite is filed. The reference holds until a
    /// sprite enters or leaves the grid.
    const CBlock& GetBlock(std::int64_t x, std::int64_t y, std::int64_t z, std::int64_t zBias);

    /// Projects a world position onto the screen plane.
    glm::vec2 ThreeDToIso(const glm::vec3& position, float scale) const;

    /// The world position at height z that projects onto the point. Where there is no single one, as for a projection
    /// that isn't invertible (before a level is loaded, say) or a point that isn't finite, it is (0, 0, z), and the
    /// origin for a z that isn't finite.
    glm::vec3 IsoToThreeD(const glm::vec2& point, float z, float scale) const;

    /// Whether the coefficients are finite and take the world's x and y at any one height onto the screen one to one.
    bool IsProjectionInvertible() const;

    /// Draws into the game's window, and leaves the camera's view set. Alpha is the fraction of a fixed step that has
    /// passed since the last one.
    void Draw(float alpha);

private:
    struct SLoadedLayer
    {
        std::unique_ptr<CLayer> layer;

        /// The names of the files that it may replace: first the one it was read from, then those it has created.
        geVector<geString> files;
    };

    geVector<CHandle<CEntity>> GetEntitiesAtPos(const glm::vec3& position, EZBias minZBias, EZBias maxZBias) override;

    void LoadAllLayers();
    /// Reads the layer's file and queues its entities' spawns; false when it gives no layer.
    bool LoadLayer(const geString& entry);
    bool SaveAllLayers();
    struct SLevelSave;
    bool SaveLayerList(SLevelSave& save);
    bool SaveLayer(SLoadedLayer& loaded, SLevelSave& save);
    bool MayCreateLayerFile(const geString& name, SLevelSave& save) const;
    geString GetLevelFolder() const;
    geString GetLevelFile(const geString& name) const;

    /// Marks the coefficients as unread, before the list is read, and returns what they were.
    std::array<glm::vec3, 2> UnreadProjection();

    /// After the list is read: gives an axis that it left out the value from before, and reports a projection that
    /// can't be inverted, once for each load. One with a coefficient that isn't a finite number, or out of scale, is
    /// reported and set to zeros.
    void CheckProjection(const std::array<glm::vec3, 2>& before);

    void DrawParallax(const glm::vec2& camera, float alpha);
    void DrawMain(float alpha);

    /// The screen's x and y, each as a linear combination of the world's x, y and z.
    glm::vec3 mXGridIsoCoefs{0.0f};
    glm::vec3 mYGridIsoCoefs{0.0f};

    /// Before the layers, whose sprites leave the grids as they are destroyed.
    CBlockMatrix m_blocks;
    CBlockMatrix m_parallaxBlocks;

    /// Seconds of game time over all runs of the level.
    float m_time = 0.0f;

    ReflectedStrings m_layerList;
    geVector<SLoadedLayer> m_layers;
    CLayer* m_runtimeLayer = nullptr;
    geString m_levelName;

    /// Whether the list file's content is what this world has read or written, and so may be replaced.
    bool m_ownsLayerList = false;

    CTaskQueue m_tasks;
};
