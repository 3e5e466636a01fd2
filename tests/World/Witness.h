#pragma once

#include "support/WorldTest.h"

#include <Tarvel/Components/Component.h>

/// A game's own component, which notes what the engine asks of it as "<m_name>.<call>".
class CWitnessComponent : public CComponent
{
    TARVEL_HEAP_CLASS(CWitnessComponent, CComponent)

    static void Note(const std::string& text);

    /// The notes of all witnesses since the last call, with blanks between them.
    static std::string TakeNotes();

    geString m_name;
    int m_value = 0;

    /// Called after each note, with the name of the call.
    std::function<void(std::string_view call)> m_onCall;

protected:
    void OnAddToEntity() override { Witness("OnAddToEntity"); }
    void OnSpawn() override { Witness("OnSpawn"); }
    void OnAddToWorld() override { Witness("OnAddToWorld"); }
    void OnFinalize() override { Witness("OnFinalize"); }
    void OnUnSpawn() override { Witness("OnUnSpawn"); }
    void OnRemoveFormWorld() override { Witness("OnRemoveFormWorld"); }
    void OnShutDown() override { Witness("OnShutDown"); }
    void RegisterEvents() override;
    void RegisterUpdaters() override;

private:
    void Witness(const char* call);
    bool OnUse(CUseEvent* event);
    bool NeedUpdate() const { return true; }
    void UpdatePrePhys(float /*dt*/) { Witness("Pre"); }
    void UpdatePostPhys(float /*dt*/) { Witness("Post"); }
};

/// For an entity with two witnesses.
class CSecondWitnessComponent : public CWitnessComponent
{
    TARVEL_HEAP_CLASS(CSecondWitnessComponent, CWitnessComponent)
};

/// The ids of the entities, in order.
std::vector<std::uint64_t> GetIds(const geVector<CHandle<CEntity>>& entities);
std::vector<std::uint64_t> GetIds(const CLayer& layer);

/// Reads a layer's XML as a load does, but spawns nothing.
std::unique_ptr<CLayer> ReadLayer(const std::string& xml);
