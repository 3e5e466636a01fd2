#pragma once

#include <Tarvel/AI/BehaviorThread.h>
#include <Tarvel/BuiltinWrapper.h>
#include <Tarvel/EntityEvent.h>

#include <utility>

/// The base of the node kinds. A node is shared by all threads of its tree, and keeps its progress in each of them.
/// A game adds the kind "Wait" by registering a class `CBehaviorNode_Wait`.
class TARVEL_API CBehaviorNode : public IDynamicObject
{
    TARVEL_HEAP_CLASS(CBehaviorNode, IDynamicObject)

    /// With the label "!" the child becomes the follow-up, in place of an earlier one. The link must close no cycle.
    virtual void AddChild(CBehaviorNode* child, geVector<geString> labels);

    virtual void SetParent(CBehaviorNode* parent) { m_parent = parent; }
    virtual void SetParams(ParamMap&& params) { m_params = std::move(params); }

    /// Does one bounded piece of work, after a first execution that only starts the node. To wait is to return with
    /// the state Running.
    virtual void Execute(NodeDataSlot& data, SThreadContext& thread) = 0;

    void SetId(geString id) { m_nodeId = std::move(id); }
    const geString& GetId() const { return m_nodeId; }

    /// The node that last took this one as a child or follow-up.
    CBehaviorNode* GetParent() const { return m_parent; }

protected:
    /// Starts a node that is not started, and returns the state it had before.
    static ENodeState StartNode(NodeDataSlot& data);

    /// Runs the node, whose state the caller then takes on. A null node has succeeded.
    static void ExecuteNode(CBehaviorNode* node, ENodeState& outcome, SThreadContext& thread, NodeDataSlot& data);
    void ExecuteFollowUp(NodeDataSlot& data, SThreadContext& thread) const;

    /// Runs the children in order, but for the skipped ones, up to the first that is found ended, and returns its
    /// result; Running when there is none. The caller stays Running.
    ENodeState RunChildrenSideBySide(NodeDataSlot& data, SThreadContext& thread,
                                     std::initializer_list<const CBehaviorNode*> skipped = {}) const;

    /// Makes all that is below this node, its follow-up included, start afresh in the thread.
    void ResetChildNodes(SThreadContext& thread) const;

    /// True the first time only. A fault of the node is one of its file, to be reported once, however many threads
    /// run the node and however often.
    bool IsFirstReport() const { return !std::exchange(m_reported, true); }

    geString m_nodeId;
    ReflectedStrings m_childNodeIds;
    geVector<CBehaviorNode*> m_children;
    CBehaviorNode* m_parent = nullptr;
    ParamMap m_params;
    CBehaviorNode* m_nextNode = nullptr;
    geString m_nextNodeId;

private:
    mutable bool m_reported = false;
};

/// Executes the node in the thread unless it has ended there. An execution always gives the outcome Running, so a
/// result is seen one call later. The outcome Failed also marks the caller as Failed.
TARVEL_API void RunChildNode(SThreadContext& thread, CBehaviorNode* node, NodeDataSlot& callerData,
                             ENodeState& outcome);
