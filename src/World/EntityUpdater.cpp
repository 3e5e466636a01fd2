/*
 * Keeps update callbacks by id in two sets, one run before physics and one after, and runs those
 * whose condition holds. UnregisterAll only raises a flag, which makes both passes do nothing. The
 * next AddUpdater clears the old callbacks and lowers the flag, so that an entity that spawns
 * again finds its entries still allocated.
 */
#include <Tarvel/EntityUpdater.h>

struct SUpdaterStructData : SPimplData
{
    TARVEL_CLASS(SUpdaterStructData, SPimplData)

    std::function<bool()> m_needUpdate;
    std::function<void(float)> m_update;
};

TARVEL_DESCRIBE(SUpdaterStructData) {}

using UpdaterSet = geHashMap<std::uint64_t, SUpdaterStruct>;

struct SEntityUpdaterData : SPimplData
{
    TARVEL_CLASS(SEntityUpdaterData, SPimplData)

    UpdaterSet m_prePhys;
    UpdaterSet m_postPhys;
};

TARVEL_DESCRIBE(SEntityUpdaterData) {}

namespace
{
void RunUpdaters(const UpdaterSet& updaters, float dt)
{
    for (const auto& [id, updater] : updaters)
    {
        if (updater.NeedUpdate())
        {
            updater.Update(dt);
        }
    }
}
} // namespace

SUpdaterStruct::SUpdaterStruct() : SPimplSupport(std::make_unique<SUpdaterStructData>()) {}

// Copies the callbacks into data of its own, so setting a callback on the copy leaves the source
// unchanged.
SUpdaterStruct::SUpdaterStruct(const SUpdaterStruct& other)
    : SPimplSupport(std::make_unique<SUpdaterStructData>(other.GetData()))
{
}

void SUpdaterStruct::SetNeedUpdateCB(std::function<bool()> callback)
{
    GetData().m_needUpdate = std::move(callback);
}

void SUpdaterStruct::SetUpdaterCB(std::function<void(float)> callback)
{
    GetData().m_update = std::move(callback);
}

bool SUpdaterStruct::IsEmpty() const
{
    return !GetData().m_needUpdate && !GetData().m_update;
}

bool SUpdaterStruct::NeedUpdate() const
{
    // Without a condition the answer is false, so an updater that was given only an update
    // callback is not run.
    return GetData().m_needUpdate && GetData().m_needUpdate();
}

void SUpdaterStruct::Update(float dt) const
{
    if (GetData().m_update)
    {
        GetData().m_update(dt);
    }
}

SUpdaterStructData& SUpdaterStruct::GetData() const
{
    return static_cast<SUpdaterStructData&>(*m_pimpl);
}

CEntityUpdater::CEntityUpdater() : SPimplSupport(std::make_unique<SEntityUpdaterData>()) {}

// The updater is moved into its set; the check takes try_emplace's forwarding for a use as a reference.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void CEntityUpdater::AddUpdater(std::uint64_t id, UpdateType type, SUpdaterStruct updater)
{
    if (type != UpdateType::PrePhys && type != UpdateType::PostPhys)
    {
        return;
    }
    SEntityUpdaterData& data = GetData();
    // The flag covers both sets, so both are cleared before it is lowered, whichever one the new
    // updater goes to. Otherwise the old callbacks of the other set would run again.
    if (std::exchange(m_emptied, false))
    {
        for (UpdaterSet* emptied : {&data.m_prePhys, &data.m_postPhys})
        {
            for (auto& [emptiedId, registered] : *emptied)
            {
                registered.GetData() = {};
            }
        }
    }
    UpdaterSet& set = type == UpdateType::PrePhys ? data.m_prePhys : data.m_postPhys;
    // An entry that UnregisterAll emptied stands for none.
    if (const auto [entry, added] = set.try_emplace(id, std::move(updater)); !added && entry->second.IsEmpty())
    {
        // try_emplace leaves its argument alone when the id is taken, so the updater still holds
        // its callbacks here. If id 5 was registered before UnregisterAll, adding 5 again finds an
        // empty entry and fills it; a further add of 5 finds it in use and is dropped, so the
        // first one stays.
        std::swap(entry->second.GetData(), updater.GetData());
    }
}

void CEntityUpdater::UnregisterAll()
{
    // The entries keep their room: an unspawn that freed them would cost a search of the engine heap's free blocks
    // for each, and the entity's next spawn would allocate them again.
    m_emptied = true;
}

void CEntityUpdater::DoUpdatePrePhys(float dt)
{
    // The entries still hold their old callbacks while the flag is up, and those may point into
    // components that have since been destroyed.
    if (!m_emptied)
    {
        RunUpdaters(GetData().m_prePhys, dt);
    }
}

void CEntityUpdater::DoUpdatePostPhys(float dt)
{
    if (!m_emptied)
    {
        RunUpdaters(GetData().m_postPhys, dt);
    }
}

SEntityUpdaterData& CEntityUpdater::GetData() const
{
    return static_cast<SEntityUpdaterData&>(*m_pimpl);
}
