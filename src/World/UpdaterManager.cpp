/*
 * Calls the registered observers once per Update, in the order they were registered. The list
 * holds plain pointers that it doesn't own: a dying observer nulls its entries, and the next
 * Update erases them.
 */
#include <Tarvel/UpdaterManager.h>

#include <algorithm>

struct SUpdateManagerData : SPimplData
{
    TARVEL_HEAP_OPERATORS(SUpdateManagerData)

    /// A destroyed observer leaves a null entry, so that a walk in progress stays valid.
    geVector<CUpdateObserver*> m_observers;
};

CUpdateObserver::~CUpdateObserver()
{
    if (const CUpdaterManager* manager = CUpdaterManager::mInstance)
    {
        std::ranges::replace(manager->GetData().m_observers, this, nullptr);
    }
}

CUpdaterManager::CUpdaterManager() : SPimplSupport(std::make_unique<SUpdateManagerData>()) {}

void CUpdaterManager::RegisterUpdateObserver(CUpdateObserver* observer)
{
    GetData().m_observers.push_back(observer);
}

void CUpdaterManager::Update(float dt)
{
    geVector<CUpdateObserver*>& observers = GetData().m_observers;
    std::erase(observers, nullptr);
    // Indexes and a count taken beforehand let an observer register others during the walk: the
    // list may reallocate, and the new ones start at the next Update.
    for (std::size_t i = 0, count = observers.size(); i < count; ++i)
    {
        if (observers[i])
        {
            observers[i]->Update(dt);
        }
    }
}

SUpdateManagerData& CUpdaterManager::GetData() const
{
    return static_cast<SUpdateManagerData&>(*m_pimpl);
}
