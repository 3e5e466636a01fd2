#pragma once

#include <Tarvel/AI/BehaviorNode.h>

#include <optional>

// The node kinds of behaviour graphs (docs/data-formats.md). Unless its comment says otherwise, a node runs its
// follow-up when its own work is done, and ends with the follow-up's result.

/// The root of a graph. Runs its children one after another, and fails with the first that fails.
class TARVEL_API CBehaviorNode_In : public CBehaviorNode
{
    TARVEL_HEAP_CLASS(CBehaviorNode_In, CBehaviorNode)

    void Execute(NodeDataSlot& data, SThreadContext& thread) override;
};

/// Sends the SBehaviorEvent of the class "name" to the thread's entity until it is handled. Fails when it is refused,
/// when there is no entity, and when there is no such class, which is reported.
class TARVEL_API CBehaviorNode_Event : public CBehaviorNode
{
    TARVEL_HEAP_CLASS(CBehaviorNode_Event, CBehaviorNode)

    void Execute(NodeDataSlot& data, SThreadContext& thread) override;

private:
    /// The event's result.
    std::int32_t Send(SThreadContext& thread) const;
};

/// Runs its first child to its end. Then it goes on when "value" is "True", and fails when it is "False".
class TARVEL_API CBehaviorNode_ForceRetVal : public CBehaviorNode
{
    TARVEL_HEAP_CLASS(CBehaviorNode_ForceRetVal, CBehaviorNode)

    void SetParams(ParamMap&& params) override;
    void Execute(NodeDataSlot& data, SThreadContext& thread) override;

private:
    ENodeState m_retVal = ENodeState::Succeeded;
};

/// Runs its children and its follow-up one after another, and succeeds whatever their results.
class TARVEL_API CBehaviorNode_Try : public CBehaviorNode
{
    TARVEL_HEAP_CLASS(CBehaviorNode_Try, CBehaviorNode)

    void Execute(NodeDataSlot& data, SThreadContext& thread) override;
};

/// Runs its children side by side until one of them ends, no matter how.
class TARVEL_API CBehaviorNode_FirstReturn : public CBehaviorNode
{
    TARVEL_HEAP_CLASS(CBehaviorNode_FirstReturn, CBehaviorNode)

    void Execute(NodeDataSlot& data, SThreadContext& thread) override;
};

/// Runs its child again and again until it fails.
class TARVEL_API CBehaviorNode_Loop : public CBehaviorNode
{
    TARVEL_HEAP_CLASS(CBehaviorNode_Loop, CBehaviorNode)

    /// A second child is reported, and runs side by side with the first.
    void AddChild(CBehaviorNode* child, geVector<geString> labels) override;
    void Execute(NodeDataSlot& data, SThreadContext& thread) override;
};

/// Runs its unlabelled children side by side. The first to end picks the child labelled "True" or "False", which is
/// run to its end; that child's result is ignored.
class TARVEL_API CBehaviorNode_If : public CBehaviorNode
{
    TARVEL_HEAP_CLASS(CBehaviorNode_If, CBehaviorNode)

    void AddChild(CBehaviorNode* child, geVector<geString> labels) override;
    void Execute(NodeDataSlot& data, SThreadContext& thread) override;

private:
    CBehaviorNode* m_falseNode = nullptr;
    CBehaviorNode* m_trueNode = nullptr;
};

/// Starts the thread that executes it. It belongs below a SpawnThread node.
class TARVEL_API CBehaviorNode_StartThread : public CBehaviorNode
{
    TARVEL_HEAP_CLASS(CBehaviorNode_StartThread, CBehaviorNode)

    void Execute(NodeDataSlot& data, SThreadContext& thread) override;
};

/// The pool "name", one for all entities that run the graph. Its first execution in an update of the tree ticks the
/// pool's started threads, whose root is the node's last child; later ones in that update leave them, since every
/// entity's thread executes the pool, and each would tick all of them again. It never ends.
class TARVEL_API CBehaviorNode_ThreadPool : public CBehaviorNode
{
    TARVEL_HEAP_CLASS(CBehaviorNode_ThreadPool, CBehaviorNode)

    /// Threads that spawn threads multiply until the heap is full. The bound is for all pools of a tree together, since
    /// a graph may hold any number of pools.
    static constexpr std::size_t kMaxThreads = 10000;

    void SetParams(ParamMap&& params) override;
    void Execute(NodeDataSlot& data, SThreadContext& thread) override;

    geString GetPoolName() const { return m_poolName; }
    std::size_t GetThreadCount() const { return m_threads.size(); }

    /// A thread that is not started, with the owner of the one that asks. The pool keeps it.
    SThreadContext& CreateThreadContext(SThreadContext& asking);

    /// While any of the pool's threads is at work, the thread is only finished, and goes with a later execution.
    void DeleteThreadContext(SThreadContext* thread);

private:
    geString m_poolName;
    geVector<std::unique_ptr<SThreadContext>> m_threads;

    /// The tree's update count at the last walk of the threads.
    std::optional<std::uint64_t> m_walkedInUpdate;
};

struct TARVEL_API SSpawnThreadContextData : SNodeContextData
{
    TARVEL_HEAP_OPERATORS(SSpawnThreadContextData)

    /// Finishes a spawned thread that was never started, since nothing can start it any more.
    ~SSpawnThreadContextData() override;

    /// Reads null again once the pool has deleted the thread.
    CHandle<SThreadContext> m_spawnedThread;
    bool m_hasSpawned = false;
};

/// Adds a thread to the pool "name", and runs its own children side by side in that thread until one of them, or the
/// thread, ends. Fails when that child fails, and when the pool is missing or full, which is reported.
class TARVEL_API CBehaviorNode_SpawnThread : public CBehaviorNode
{
    TARVEL_HEAP_CLASS(CBehaviorNode_SpawnThread, CBehaviorNode)

    void SetParams(ParamMap&& params) override;
    void Execute(NodeDataSlot& data, SThreadContext& thread) override;

private:
    /// Empty when no thread can be had.
    CHandle<SThreadContext> Spawn(SThreadContext& asking);

    geString m_poolName;
    CBehaviorNode_ThreadPool* m_pool = nullptr;
};

/// A placeholder: it reports every execution and never ends.
class TARVEL_API CBehaviorNode_Empty : public CBehaviorNode
{
    TARVEL_HEAP_CLASS(CBehaviorNode_Empty, CBehaviorNode)

    void Execute(NodeDataSlot& data, SThreadContext& thread) override;
};

/// Likewise a placeholder.
class TARVEL_API CBehaviorNode_Not : public CBehaviorNode
{
    TARVEL_HEAP_CLASS(CBehaviorNode_Not, CBehaviorNode)

    void Execute(NodeDataSlot& data, SThreadContext& thread) override;
};
