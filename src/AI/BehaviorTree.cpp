/*
 * Owns the threads that run one behaviour tree and updates them together. Each thread gets its own
 * id and starts at the shared root node. Ended threads are removed after the loop over them, and a
 * thread that is still executing is not destroyed.
 */
#include <Tarvel/AI/BehaviorTree.h>

#include <Tarvel/AI/BehaviorNodes.h>

#include <utility>

TARVEL_DESCRIBE(IBehaviorTree) {}
TARVEL_REGISTER(CBehaviorTree) {}

CBehaviorTree::CBehaviorTree()
{
    CUpdaterManager::GetInstance()->RegisterUpdateObserver(this);
}

IBehaviorThread& CBehaviorTree::CreateThreadContext(CHandle<CEntity> entity)
{
    auto thread =
        std::make_unique<SThreadContext>(*this, std::make_shared<SThreadOwner>(SThreadOwner{std::move(entity)}));
    // Set before the increment below, so that it equals the thread's key in the map.
    thread->m_threadId = m_nextThreadId;
    thread->m_rootNode = m_rootNode;
    return *(m_threads[m_nextThreadId++] = std::move(thread));
}

void CBehaviorTree::DeleteThreadContext(std::uint64_t threadId)
{
    const auto found = m_threads.find(threadId);
    if (found == m_threads.end())
    {
        return;
    }
    // The call comes from inside this thread's own Execute, so erasing it would destroy an object
    // still in use.
    if (found->second->m_users > 0)
    {
        found->second->m_runState = SThreadContext::ERunState::Finished;
    }
    else
    {
        m_threads.erase(found);
    }
}

void CBehaviorTree::Update(float dt)
{
    ++m_updateCount;
    // Erasing inside the loop would invalidate its iterator.
    geVector<std::uint64_t> ended;
    for (const auto& [id, thread] : m_threads)
    {
        if (thread->IsActive())
        {
            thread->Update(dt);
        }
        else if (thread->HasEnded())
        {
            ended.push_back(id);
        }
    }
    for (const std::uint64_t id : ended)
    {
        DeleteThreadContext(id);
    }
}

bool CBehaviorTree::CheckPoolRoom(const geString& poolName)
{
    // The limit covers all pools of the tree together, and a full one is reported once.
    const bool hasRoom = m_poolThreadCount < CBehaviorNode_ThreadPool::kMaxThreads;
    if (!hasRoom && !std::exchange(m_reportedPoolsFull, true))
    {
        TARVEL_FAIL("Error: The thread pool %s is full: the pools of %s hold %zu threads in all", poolName.c_str(),
                    m_name.c_str(), m_poolThreadCount);
    }
    return hasRoom;
}

CBehaviorNode_ThreadPool* CBehaviorTree::GetThreadPoolNode(const char* poolName) const
{
    for (const std::unique_ptr<CBehaviorNode>& node : m_nodes)
    {
        if (auto* pool = ExactCast<CBehaviorNode_ThreadPool>(node.get()); pool && pool->GetPoolName() == poolName)
        {
            return pool;
        }
    }
    return nullptr;
}
