#include <Tarvel/Components/BindingComponent.h>

#include <Tarvel/EntitySystem.h>

#include <algorithm>
#include <cinttypes>
#include <functional>

TARVEL_REGISTER(CBindingComponent)
{
    TARVEL_ATTRIBUTE(mTarget);
}

namespace
{
CBindingComponent* FindBinding(const CHandle<CEntity>& entity)
{
    return entity.IsValid() ? entity->GetComponent<CBindingComponent>() : nullptr;
}
} // namespace

CBindingComponent& CBindingComponent::GetOrAdd(CEntity& entity)
{
    auto* binding = entity.GetComponent<CBindingComponent>();
    return binding ? *binding : *entity.AddComponent<CBindingComponent>();
}

CBindingComponent::~CBindingComponent()
{
    // If this binding is only being replaced, its children have to join the new one.
    for (const CBoundChildren::SEntry& entry : mChildren.GetEntries())
    {
        if (CBindingComponent* binding = FindBinding(entry.child); binding && binding->mTargetHandle == GetEntity())
        {
            binding->mTargetHandle = {};
        }
    }
}

void CBindingComponent::AddChild(const CHandle<CEntity>& child)
{
    if (!child.IsValid() || !CheckNoCycle(*child.Get()))
    {
        return;
    }
    GetOrAdd(*child.Get()).SetTarget(GetEntity());
    mChildren.Append(child);
}

void CBindingComponent::RemoveChild(const CHandle<CEntity>& child)
{
    mChildren.Remove(child, 1);
}

void CBindingComponent::SetTarget(const CHandle<CEntity>& parent)
{
    // A child is on no list but its target's, which the check for a cycle relies on.
    if (!(parent == mTargetHandle))
    {
        LeaveParent();
    }
    mTarget = parent.IsValid() ? parent->GetId() : 0;
    mTargetHandle = parent;
}

bool CBindingComponent::HasJoined() const
{
    // A parent whose unspawn is queued has left the level, and one that an undo brings back under its id takes over.
    return mTargetHandle.IsValid() && !CEntitySystem::IsLeaving(*mTargetHandle.Get());
}

CHandle<CEntity> CBindingComponent::GetTarget() const
{
    return HasJoined() || mTarget == 0 ? mTargetHandle : CEntitySystem::GetInstance()->GetEntity(mTarget);
}

void CBindingComponent::JoinParent()
{
    if (mTarget == 0 || HasJoined())
    {
        return;
    }
    const CHandle<CEntity> parent = GetTarget();
    if (!parent.IsValid())
    {
        return;
    }
    CBindingComponent& parentBinding = GetOrAdd(*parent.Get());
    if (!parentBinding.CheckNoCycle(*GetOwner()))
    {
        mTarget = 0;
        return;
    }
    // An entity that is read twice has joined with the first pass's binding already.
    if (parentBinding.mChildren.Count(GetEntity()) == 0)
    {
        parentBinding.mChildren.Append(GetEntity());
    }
    mTargetHandle = parent;
}

void CBindingComponent::JoinLineage()
{
    // Up to the first that has joined or can't. The targets of a file may close a cycle, which breaks where joining
    // one by one would break it: a binding met twice is marked as on the way already.
    std::vector<CBindingComponent*> lineage{this};
    mInLineage = true;
    bool closed = false;
    while (lineage.back()->mTarget != 0 && !lineage.back()->mTargetHandle.IsValid())
    {
        const CHandle<CEntity> parent = lineage.back()->GetTarget();
        auto* binding = parent.IsValid() ? parent->GetComponent<CBindingComponent>() : nullptr;
        if (!binding)
        {
            break;
        }
        if (binding->mInLineage)
        {
            closed = true;
            break;
        }
        binding->mInLineage = true;
        lineage.push_back(binding);
    }
    for (CBindingComponent* binding : lineage)
    {
        binding->mInLineage = false;
    }
    std::for_each(closed ? std::prev(lineage.rend()) : lineage.rbegin(), lineage.rend(),
                  std::mem_fn(&CBindingComponent::JoinParent));
}

void CBindingComponent::JoinLineageOf(CEntity& entity)
{
    if (auto* binding = entity.GetComponent<CBindingComponent>())
    {
        binding->JoinLineage();
    }
}

void CBindingComponent::Reset()
{
    mChildren.Clear();
    SetTarget({});
    mLastPos = GetOwner()->GetPos();
}

void CBindingComponent::Unbind()
{
    if (CBindingComponent* parent = FindBinding(GetTarget()))
    {
        parent->mChildren.RemoveAll(GetEntity());
    }
    mTarget = 0;
    mTargetHandle = {};
}

void CBindingComponent::LeaveParent()
{
    if (CBindingComponent* parent = FindBinding(mTargetHandle))
    {
        parent->mChildren.RemoveAll(GetEntity());
    }
    mTargetHandle = {};
}

bool CBindingComponent::CheckNoCycle(const CEntity& child) const
{
    // A cycle needs the owner below the child. Every listed child names its parent as its target, so it also needs the
    // child among the owner's targets, up from it. The two walks go on together, and the first to end without meeting
    // its entity settles it: a chain bound from either end costs a step or two a link. Only the walk down is sure of a
    // meeting, since a target may name a parent that hasn't listed the child yet.
    const auto* childBinding = child.GetComponent<CBindingComponent>();
    if (&child != GetOwner() &&
        (!GetTarget().IsValid() || !childBinding || childBinding->mChildren.GetEntries().empty()))
    {
        // A parent that has none, or a child that has no children, as when a chain is bound from either end.
        return true;
    }
    std::vector<const CEntity*> below{&child};
    const CEntity* above = GetOwner();
    while (!below.empty() && below.back() != GetOwner())
    {
        const auto* binding = below.back() ? below.back()->GetComponent<CBindingComponent>() : nullptr;
        below.pop_back();
        if (binding)
        {
            for (const CBoundChildren::SEntry& entry : binding->mChildren.GetEntries())
            {
                below.push_back(entry.child.Get());
            }
        }
        if (above != &child)
        {
            if (!above)
            {
                return true;
            }
            const auto* parent = above->GetComponent<CBindingComponent>();
            above = parent ? parent->GetTarget().Get() : nullptr;
        }
    }
    return TARVEL_CHECK(below.empty(), "Binding entity %" PRIu64 " to entity %" PRIu64 " would close a cycle",
                        child.GetId(), GetOwner()->GetId());
}

void CBindingComponent::UpdateChildren(bool force)
{
    if (!force)
    {
        return;
    }
    // Bindings may chain as many entities as a level holds, and so may go deeper than calls could.
    PendingMoves pending;
    PushChildren(pending);
    while (!pending.empty())
    {
        const auto [child, offset] = pending.back();
        pending.pop_back();
        if (child.IsValid() && child->SetOwnPos(child->GetPos() + offset))
        {
            if (auto* binding = child->GetComponent<CBindingComponent>())
            {
                binding->PushChildren(pending);
            }
        }
    }
}

void CBindingComponent::PushChildren(PendingMoves& pending)
{
    const glm::vec3 position = GetOwner()->GetPos();
    const glm::vec3 offset = position - std::exchange(mLastPos, position);
    const geVector<CBoundChildren::SEntry>& entries = mChildren.GetEntries();
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
    {
        if (entry->child.IsValid())
        {
            pending.emplace_back(entry->child, offset);
        }
    }
}

bool CBindingComponent::OnLoadFinalized()
{
    // Data can name this class where no entity is.
    if (GetOwner())
    {
        mLastPos = GetOwner()->GetPos();
        JoinParent();
    }
    return true;
}

void CBindingComponent::RegisterUpdaters()
{
    RegisterUpdater<&CBindingComponent::NeedUpdate, &CBindingComponent::UpdatePrePhys>(this);
}

void CBindingComponent::OnAddToEntity()
{
    mLastPos = GetOwner()->GetPos();

    // Bindings are added to entities that have long spawned, and maybe by one of their own updaters.
    CEntitySystem::GetInstance()->PushTask([entity = GetEntity()] {
        if (CBindingComponent* binding = FindBinding(entity); binding && entity->IsSpawned())
        {
            binding->RegisterUpdaters();
        }
    });
}
