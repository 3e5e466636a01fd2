#pragma once

#include "harness/Sandbox.h"

#include <cstdint>

/// Installs the engine heap, and makes the sandbox the application root.
void StartEngine(const CSandbox& sandbox, std::uint64_t heapSize);

/// Runs fixed steps as the game does, without a window.
void StepWorld(int count = 1);

/// Destroys the world with its entities, so that the process can load a level again. The databases stay.
void UnloadLevel();
