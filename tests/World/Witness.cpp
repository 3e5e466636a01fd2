/*
 * Implements a component that writes down the engine's calls, with helpers that list entity ids
 * and read a layer from XML. Its hooks go through Witness, which adds to one string shared by all
 * witnesses, so the order of calls across entities shows; TakeNotes hands that string over and
 * empties it.
 */
#include "Witness.h"

#include <Tarvel/Archive.h>

#include <algorithm>
#include <sstream>

TARVEL_REGISTER(CWitnessComponent)
{
    TARVEL_ATTRIBUTE(m_name);
    TARVEL_ATTRIBUTE(m_value);
}

TARVEL_REGISTER(CSecondWitnessComponent) {}

namespace
{
// Outlives a single test, so what one leaves here shows up in the next TakeNotes.
std::string notes;
}

void CWitnessComponent::Note(const std::string& text)
{
    notes += (notes.empty() ? "" : " ") + text;
}

std::string CWitnessComponent::TakeNotes()
{
    return std::exchange(notes, {});
}

void CWitnessComponent::Witness(const char* call)
{
    // Each hook, OnShutDown included, must come while the component still has its owner.
    EXPECT_TRUE(GetOwner()) << call;
    Note(std::string(m_name) + '.' + call);
    // Comes after the note, so anything the callback sets off is noted behind the call that caused
    // it.
    if (m_onCall)
    {
        m_onCall(call);
    }
}

void CWitnessComponent::RegisterEvents()
{
    Witness("RegisterEvents");
    RegisterHandler<&CWitnessComponent::OnUse>(this);
}

void CWitnessComponent::RegisterUpdaters()
{
    using Self = CWitnessComponent;
    Witness("RegisterUpdaters");
    RegisterUpdater<&Self::NeedUpdate, &Self::UpdatePrePhys>(this);
    RegisterUpdater<&Self::NeedUpdate, &Self::UpdatePostPhys>(this, CEntityUpdater::UpdateType::PostPhys);
}

bool CWitnessComponent::OnUse(CUseEvent* /*event*/)
{
    Witness("OnUse");
    return false;
}

std::vector<std::uint64_t> GetIds(const geVector<CHandle<CEntity>>& entities)
{
    std::vector<std::uint64_t> ids;
    std::ranges::transform(entities, std::back_inserter(ids), [](const auto& entity) { return entity->GetId(); });
    return ids;
}

std::vector<std::uint64_t> GetIds(const CLayer& layer)
{
    std::vector<std::uint64_t> ids;
    std::ranges::transform(layer.GetEntities(), std::back_inserter(ids), &CEntity::GetId);
    return ids;
}

std::unique_ptr<CLayer> ReadLayer(const std::string& xml)
{
    std::istringstream stream(xml);
    auto layer = std::make_unique<CLayer>();
    CInputArchive archive(stream);
    EXPECT_FALSE(archive.IsEmpty()) << xml;
    archive.LoadObject(layer.get(), layer->GetTypeName());
    return layer;
}
