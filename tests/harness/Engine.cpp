/*
 * Drives the engine inside a test process, without a window. StartEngine comes first, StepWorld
 * then advances a loaded world, and UnloadLevel clears it for the next level. They work on the
 * engine's singletons, so state carries over between calls.
 */
#include "harness/Engine.h"

#include <Tarvel/EntitySystem.h>
#include <Tarvel/Filesystem.h>
#include <Tarvel/FixedStep.h>
#include <Tarvel/GameTime.h>
#include <Tarvel/History.h>
#include <Tarvel/Physics/PhysicsWorld2D.h>
#include <Tarvel/UpdaterManager.h>
#include <Tarvel/World.h>

void StartEngine(const CSandbox& sandbox, std::uint64_t heapSize)
{
    Tarvel_Init(heapSize);
    // The path lies two levels below the root, as that of a program in its bin folder does.
    CFilesystem::SetInstance(new CFilesystem(geString(sandbox.GetRoot().string()) + "\\bin\\host"));
}

void StepWorld(int count)
{
    CGameTime& time = *CGameTime::GetInstance();
    // A step of zero means that no updater has run yet, so later calls keep the one installed
    // here.
    if (time.GetTimeStep(CGameTime::ETimerType::Game) == 0.0f)
    {
        time.SetUpdater([](CGameTime::ETimerType& type, float& step) {
            type = CGameTime::ETimerType::Game;
            step = CFixedStep::kStepSeconds;
        });
    }
    for (int i = 0; i < count; ++i)
    {
        // Timers move first, so that the updaters and the world see this step's time.
        time.UpdateTimers();
        CUpdaterManager::GetInstance()->Update(CFixedStep::kStepSeconds);
        CWorld::GetInstance()->Update(CFixedStep::kStepSeconds);
    }
}

void UnloadLevel()
{
    CHistory::GetInstance()->Reset();
    CWorld::ResetInstance(nullptr);
    CEntitySystem::ResetInstance(nullptr);
    CPhysicsWorld2D::ResetInstance(nullptr);
}
