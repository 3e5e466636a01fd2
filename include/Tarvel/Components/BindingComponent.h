#pragma once

#include <Tarvel/Components/BoundChildren.h>
#include <Tarvel/Components/Component.h>

/// Makes entities move together: when a parent is moved, its children are moved by the same offset. One component
/// serves both roles. Only the child's side is saved, as the parent's id.
class TARVEL_API CBindingComponent : public CComponent
{
    TARVEL_HEAP_CLASS(CBindingComponent, CComponent)

    /// The entity's binding, which is added when it has none.
    static CBindingComponent& GetOrAdd(CEntity& entity);

    ~CBindingComponent() override;

    /// Takes the child from any other parent. A child added twice moves twice. A binding that would close a cycle is
    /// reported and refused; finding out costs the lesser of the child's descendants and the parent's ancestors.
    void AddChild(const CHandle<CEntity>& child);

    /// Removes one entry of the child, whose own target stays.
    void RemoveChild(const CHandle<CEntity>& child);

    /// Leaves the parent's list, every entry of this child, and forgets the parent.
    void Unbind();

    /// Leaves the list of the parent that this binding has joined, for an owner that leaves the level; the target's
    /// id stays.
    void LeaveParent();

    /// Records the parent, or none for a dead handle, without entering its list; leaves the list of another.
    void SetTarget(const CHandle<CEntity>& parent);

    /// The parent; dead while no entered entity has its id.
    CHandle<CEntity> GetTarget() const;

    /// Enters the list of the parent that the target names, unless that was done or the parent is not entered yet.
    void JoinParent();

    /// JoinParent, after the parent has joined its own, and so on up. The check for a cycle walks down from the child
    /// and up from the parent together, until either ends; joining from the top, the walk down ends at once.
    void JoinLineage();

    /// JoinLineage of the entity's binding, if it has one.
    static void JoinLineageOf(CEntity& entity);

    /// Forgets the parent and the children without telling them, for an owner that begins a new life.
    void Reset();

    /// When forced, moves the children by as much as the owner has moved since last time, and theirs by as much as
    /// they have moved, in binding order, each child's children before the next child. The walk takes no stack in
    /// proportion to the depth of the tree.
    void UpdateChildren(bool force);

    bool NeedUpdate() const { return true; }

    /// Finds the parent again when that has come back under its id, as it does after an undo.
    void UpdatePrePhys(float /*dt*/) { JoinParent(); }

    bool OnLoadFinalized() override;

protected:
    void RegisterUpdaters() override;
    void OnAddToEntity() override;

private:
    /// Entities yet to be moved, each by its offset, the next one last.
    using PendingMoves = std::vector<std::pair<CHandle<CEntity>, glm::vec3>>;

    bool HasJoined() const;
    bool CheckNoCycle(const CEntity& child) const;

    /// Queues the children to move by the owner's offset since last time.
    void PushChildren(PendingMoves& pending);

    CBoundChildren mChildren;

    /// The parent's id; 0 for none.
    std::uint64_t mTarget = 0;

    /// The parent that this binding has joined or was given.
    CHandle<CEntity> mTargetHandle;

    glm::vec3 mLastPos{0.0f};

    /// While JoinLineage walks up through this binding.
    bool mInLineage = false;
};
