/*
 * Puts levels in play and takes them down for the cases, keeping the opposite half of each round
 * trip out of the timing.
 */
#include "bench/Levels.h"

#include "harness/Engine.h"

#include <Tarvel/EntitySystem.h>
#include <Tarvel/World.h>

void PutInPlay(const char* level)
{
    CWorld::GetInstance()->Load(level);
    CEntitySystem::GetInstance()->UpdatePrePhys();
}

void TimeLoad(benchmark::State& state, const char* level)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        UnloadLevel();
        state.ResumeTiming();

        PutInPlay(level);
    }
}

void TimeUnload(benchmark::State& state, const char* level)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        // Clears what was in play before the first iteration.
        UnloadLevel();
        PutInPlay(level);
        state.ResumeTiming();

        UnloadLevel();
    }
}
