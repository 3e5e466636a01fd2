/*
 * Holds what behaviour nodes share: linking children, running them and clearing their state. A
 * node's state lives in the thread's slot for its id, not in the node, so many threads can run one
 * tree. RunChildNode executes a child that is unfinished and otherwise reports its stored result.
 */
#include <Tarvel/AI/BehaviorNode.h>

#include <Tarvel/AI/BehaviorTree.h>

#include <algorithm>
#include <unordered_set>

TARVEL_DESCRIBE(CBehaviorNode)
{
    TARVEL_ATTRIBUTE(m_nodeId);
    TARVEL_ATTRIBUTE(m_childNodeIds);
}

void CBehaviorNode::AddChild(CBehaviorNode* child, geVector<geString> labels)
{
    child->SetParent(this);
    // A "!" label makes the child the follow-up node instead of an ordinary child. A second such
    // child replaces the first.
    if (std::ranges::any_of(labels, [](geString& label) { return Trim(label) == "!"; }))
    {
        m_nextNode = child;
        m_nextNodeId = child->GetId();
    }
    else
    {
        m_children.push_back(child);
        m_childNodeIds.push_back(std::make_unique<SBuiltinWrapper<geString>>(child->GetId()));
    }
}

// Returns the state from before the call, so a caller can tell its first run from later ones.
ENodeState CBehaviorNode::StartNode(NodeDataSlot& data)
{
    if (!data)
    {
        data = std::make_unique<SNodeContextData>();
    }
    const ENodeState before = data->m_state;
    if (before == ENodeState::NotStarted)
    {
        data->m_state = ENodeState::Running;
    }
    return before;
}

void CBehaviorNode::ExecuteNode(CBehaviorNode* node, ENodeState& outcome, SThreadContext& thread, NodeDataSlot& data)
{
    outcome = ENodeState::Succeeded;
    if (node)
    {
        RunChildNode(thread, node, data, outcome);
    }
    // Replaces what RunChildNode may have written, so the node ends up with its child's outcome,
    // or Succeeded without a child.
    data->m_state = outcome;
}

void CBehaviorNode::ExecuteFollowUp(NodeDataSlot& data, SThreadContext& thread) const
{
    ENodeState outcome{};
    ExecuteNode(m_nextNode, outcome, thread, data);
}

ENodeState CBehaviorNode::RunChildrenSideBySide(NodeDataSlot& data, SThreadContext& thread,
                                                std::initializer_list<const CBehaviorNode*> skipped) const
{
    for (CBehaviorNode* child : m_children)
    {
        ENodeState outcome = ENodeState::Running;
        if (std::ranges::find(skipped, child) == skipped.end())
        {
            RunChildNode(thread, child, data, outcome);
        }
        if (outcome != ENodeState::Running)
        {
            // A failed child has marked this node Failed; that is undone, and the caller decides
            // what the outcome means.
            data->m_state = ENodeState::Running;
            return outcome;
        }
    }
    return ENodeState::Running;
}

void CBehaviorNode::ResetChildNodes(SThreadContext& thread) const
{
    // Chains may be longer than the stack is deep, and many paths may lead to one node.
    std::vector<const CBehaviorNode*> pending{this};
    std::unordered_set<const CBehaviorNode*> seen;
    const auto reset = [&](const CBehaviorNode* node) {
        // Visit comes before the check for repeats, so every arrival at a node counts towards the
        // tick's limit.
        if (!node || !thread.m_tree->GetTickLimits().Visit() || !seen.insert(node).second)
        {
            return;
        }
        if (const auto slot = thread.m_nodeData.find(node->m_nodeId); slot != thread.m_nodeData.end())
        {
            // Empties the slot but keeps its map entry, because callers further up may hold a
            // reference to it.
            slot->second.reset();
        }
        pending.push_back(node);
    };
    while (!pending.empty())
    {
        const CBehaviorNode* node = pending.back();
        pending.pop_back();
        std::ranges::for_each(node->m_children, reset);
        reset(node->m_nextNode);
    }
}

void RunChildNode(SThreadContext& thread, CBehaviorNode* node, NodeDataSlot& callerData, ENodeState& outcome)
{
    // Stays Running even if the child finishes in this call; its result is reported on the next
    // visit.
    outcome = ENodeState::Running;
    if (!thread.m_tree->GetTickLimits().Visit())
    {
        return;
    }
    NodeDataSlot& data = thread.m_nodeData[node->GetId()];
    const ENodeState state = data ? data->m_state : ENodeState::NotStarted;
    if (state == ENodeState::NotStarted || state == ENodeState::Running)
    {
        thread.Execute(*node, data);
        return;
    }
    outcome = state;
    if (state == ENodeState::Failed)
    {
        callerData->m_state = ENodeState::Failed;
    }
}
