#pragma once

#include <Tarvel/Containers.h>
#include <Tarvel/Handle.h>

#include <cstdint>
#include <limits>

class CBehaviorNode;
class CBehaviorTree;
class CEntity;

enum class ENodeState : std::int32_t
{
    NotStarted = 0,
    Running = 1,
    Succeeded = 2,
    Failed = 3
};

/// Where one node stands in one thread.
struct TARVEL_API SNodeContextData
{
    TARVEL_HEAP_OPERATORS(SNodeContextData)

    virtual ~SNodeContextData() = default;

    ENodeState m_state = ENodeState::NotStarted;

    /// Each node kind numbers its own steps, from 0.
    std::int32_t m_step = 0;
};

/// Empty until the node is first executed in the thread, and again after a reset.
using NodeDataSlot = std::unique_ptr<SNodeContextData>;

/// Whom a thread acts for. The threads that it spawns share this record, so a change reaches all of them, and whoever
/// holds it needs no pointer to a thread that may have finished.
struct SThreadOwner
{
    CHandle<CEntity> m_entity;

    /// The threads wait where they are.
    bool m_paused = false;

    /// The threads are never ticked again, and are deleted as finished ones are.
    bool m_ended = false;
};

/// One run through a behaviour graph. It is a record that the host's thread ticks, not a thread of the system.
class TARVEL_API IBehaviorThread
{
public:
    /// The id of every thread in a thread pool.
    static constexpr std::uint64_t kNoThreadId = std::numeric_limits<std::uint64_t>::max();

    virtual ~IBehaviorThread() = default;

    virtual void Start() = 0;
    virtual std::uint64_t GetThreadId() const = 0;
    virtual std::shared_ptr<SThreadOwner> GetOwner() const = 0;
};

struct TARVEL_API SThreadContext final : IBehaviorThread, CHandleSupport<SThreadContext>
{
    TARVEL_HEAP_OPERATORS(SThreadContext)

    enum class ERunState : std::int32_t
    {
        Created = 0,
        Running = 1,
        Finished = 2
    };

    SThreadContext(CBehaviorTree& tree, std::shared_ptr<SThreadOwner> owner);

    void Start() override { m_runState = ERunState::Running; }
    std::uint64_t GetThreadId() const override { return m_threadId; }
    std::shared_ptr<SThreadOwner> GetOwner() const override { return m_owner; }

    bool IsActive() const { return m_runState == ERunState::Running && !m_owner->m_paused && !m_owner->m_ended; }
    bool HasEnded() const { return m_runState == ERunState::Finished || m_owner->m_ended; }

    /// Executes the root when the timer has run out, once however long the step is. The thread finishes with its root.
    void Update(float dt);

    /// Executes the node once, within the tree's limits (see CTickLimits).
    void Execute(CBehaviorNode& node, NodeDataSlot& data);

    std::uint64_t m_threadId = kNoThreadId;

    /// By node id. Entries are emptied but never erased, so a reference to a slot lasts as long as the thread.
    geHashMap<geString, NodeDataSlot> m_nodeData;

    /// Without one the thread does nothing, and never finishes.
    CBehaviorNode* m_rootNode = nullptr;
    CBehaviorTree* m_tree;

    /// In seconds.
    float m_tickInterval = 1.0f;
    float m_timeLeft = m_tickInterval;

    ERunState m_runState = ERunState::Created;
    std::shared_ptr<SThreadOwner> m_owner;

    /// How many calls are at work in this thread. It must not be deleted until they have returned.
    int m_users = 0;
};
