#pragma once

#include <benchmark/benchmark.h>

class CSandbox;

/// One figure of the benchmark: the engine doing a piece of work, timed beside a floor that does the same physical
/// work without the engine, or that is the engine at a smaller or easier task. The engine may take at most `target`
/// times as long.
struct SCase
{
    using Function = void (*)(benchmark::State&);

    const char* name;
    double target;
    Function engine;
    Function floor;

    /// Writes the data of the case into the sandbox, before the databases are loaded.
    void (*prepare)();

    /// For a case that needs the game's window: both sides are then timed inside one frame of the game, which has
    /// loaded the case's "level0".
    bool inGame = false;

    /// Of each repetition; 0 lets the benchmark choose. A case that loads a large level keeps it low, since each
    /// iteration also tears the last level down, outside the timing.
    benchmark::IterationCount iterations = 0;
};

/// A counter that the engine's side of a case may set, which must stay at or below the limit.
struct SLimit
{
    const char* counter;
    double limit;
};

/// Make a case and a limit known to the program, which runs the case it is asked for. They return true, for a
/// static initialiser.
bool RegisterCase(const SCase& benchCase);
bool RegisterLimit(const SLimit& limit);

/// What ten times the work may take against a tenth of it: linear, with room for the machine's caches.
constexpr double kLinearTarget = 12.0;

/// A case outside the game of ten times the work of its floor, with kLinearTarget.
bool RegisterLinearCase(const char* name, SCase::Function engine, SCase::Function floor, void (*prepare)(),
                        benchmark::IterationCount iterations);

/// The application root of the run. It holds the font alone until a case writes its data.
const CSandbox& GetSandbox();
