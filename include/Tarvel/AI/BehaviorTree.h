#pragma once

#include <Tarvel/AI/BehaviorNode.h>
#include <Tarvel/AI/TickLimits.h>
#include <Tarvel/UpdaterManager.h>

class CBehaviorNode_ThreadPool;

class TARVEL_API IBehaviorTree : public IDynamicObject
{
    TARVEL_HEAP_CLASS(IBehaviorTree, IDynamicObject)

    /// A thread that is not started. The tree keeps it, and deletes it in the update after the one in which it ends.
    virtual IBehaviorThread& CreateThreadContext(CHandle<CEntity> entity) = 0;
};

/// The graph of one file, and the threads that run it. The updater manager updates it for as long as it exists.
class TARVEL_API CBehaviorTree : public IBehaviorTree, public CUpdateObserver
{
    TARVEL_HEAP_CLASS(CBehaviorTree, IDynamicObject)

    CBehaviorTree();

    /// Builds the graph of a GraphML file that is named relative to the data folder. Call it once, before any thread
    /// is created. Faulty nodes and edges are reported and left out; a file that can't be read, or has no In node, is
    /// reported and leaves the tree without a root.
    void Load(const geString& name);

    IBehaviorThread& CreateThreadContext(CHandle<CEntity> entity) override;

    /// An unknown id does nothing. A thread that is at work is only finished, and goes with the next update.
    void DeleteThreadContext(std::uint64_t threadId);

    /// Ticks the threads that are due, in the order of their creation.
    void Update(float dt) override;

    /// Null when no ThreadPool node has that name.
    CBehaviorNode_ThreadPool* GetThreadPoolNode(const char* poolName) const;

    const geString& GetName() const { return m_name; }
    CTickLimits& GetTickLimits() { return m_tickLimits; }

    /// The threads that all its pools hold, which share one bound.
    std::size_t GetPoolThreadCount() const { return m_poolThreadCount; }
    void CountPoolThreads(std::size_t added, std::size_t removed) { m_poolThreadCount += added - removed; }

    /// Whether its pools hold fewer threads than their bound. The first time they don't is reported, with the pool that
    /// asks.
    bool CheckPoolRoom(const geString& poolName);

    /// Counts the calls of Update, the current one included.
    std::uint64_t GetUpdateCount() const { return m_updateCount; }

private:
    geString m_name;

    /// In the file's order.
    geVector<std::unique_ptr<CBehaviorNode>> m_nodes;

    std::uint64_t m_nextThreadId = 0;
    std::uint64_t m_updateCount = 0;
    std::size_t m_poolThreadCount = 0;
    bool m_reportedPoolsFull = false;

    /// Ordered, so that an event's handler may add and delete threads during the walk.
    geMap<std::uint64_t, std::unique_ptr<SThreadContext>> m_threads;

    CBehaviorNode* m_rootNode = nullptr;
    CTickLimits m_tickLimits;
};

/// Takes a node's label "key: value" as its type or as one of its parameters. A label without a colon is ignored.
TARVEL_API void ParseLabelLine(const geString& label, geString& type, ParamMap& params);
