#pragma once

#include <Tarvel/Pimpl.h>

struct SEntityUpdaterData;
struct SUpdaterStructData;

/// Work that an entity does in a fixed step whenever it is needed. An updater that lacks a callback does nothing.
struct TARVEL_API SUpdaterStruct : SPimplSupport
{
    SUpdaterStruct();
    SUpdaterStruct(const SUpdaterStruct& other);

    /// Leaves `other` fit only to be destroyed.
    SUpdaterStruct(SUpdaterStruct&& other) = default;

    void SetNeedUpdateCB(std::function<bool()> callback);
    void SetUpdaterCB(std::function<void(float)> callback);

    bool NeedUpdate() const;

    /// The step is in seconds.
    void Update(float dt) const;

private:
    friend class CEntityUpdater;

    bool IsEmpty() const;
    SUpdaterStructData& GetData() const;
};

/// An entity's updaters, in one set before and one after the physics step. They run in no particular order, and must
/// not add or remove updaters.
class TARVEL_API CEntityUpdater : public SPimplSupport
{
public:
    enum class UpdateType
    {
        PrePhys = 0,
        PostPhys = 1
    };

    CEntityUpdater();

    /// A set keeps the first updater of each id.
    void AddUpdater(std::uint64_t id, UpdateType type, SUpdaterStruct updater);
    void UnregisterAll();

    void DoUpdatePrePhys(float dt);
    void DoUpdatePostPhys(float dt);

private:
    SEntityUpdaterData& GetData() const;

    /// Set by UnregisterAll: every entry stands for none until the next AddUpdater empties them. Kept here rather than
    /// with the sets, so that an unspawn reads nothing beyond the entity's own object.
    bool m_emptied = false;
};
