#pragma once

#include <benchmark/benchmark.h>

/// Loads the level and spawns its entities.
void PutInPlay(const char* level);

/// Times putting the level in play; each iteration first tears the last one's level down, untimed.
void TimeLoad(benchmark::State& state, const char* level);

/// Times tearing the level down, from in play to none: what closing a level, or quitting, waits for.
void TimeUnload(benchmark::State& state, const char* level);
