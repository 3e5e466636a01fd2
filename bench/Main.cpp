/*
 * Runs the one case named on the command line and turns its figures into an exit code. Static
 * initialisers of the case files fill the lists of cases and limits before main starts. Main then
 * registers both sides of the chosen case, starts the engine on the sandbox, lets the case write
 * its data and loads the databases from it. The benchmarks run directly or from within a frame of
 * the game, and report to a CResults that finally judges them.
 */
#include "bench/Results.h"

#include "harness/Engine.h"

#include <Tarvel/Database.h>
#include <Tarvel/Game.h>
#include <Tarvel/Platform.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
/// Room for the largest level of the benchmark, with the text it is read from.
constexpr std::uint64_t kHeapSize = std::uint64_t{1} << 30;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A static inside a function is made at the first call, so a case can register itself whatever the
// order in which the files' initialisers run.
std::vector<SCase>& GetCases()
{
    static std::vector<SCase> cases;
    return cases;
}

std::vector<SLimit>& GetLimits()
{
    static std::vector<SLimit> limits;
    return limits;
}

const SCase* FindCase(const char* name)
{
    for (const SCase& benchCase : GetCases())
    {
        if (std::strcmp(benchCase.name, name) == 0)
        {
            // Points into the vector, and so holds only while no further case is registered.
            return &benchCase;
        }
    }
    return nullptr;
}

void Register(const SCase& benchCase)
{
    // Gives two benchmarks per case, such as "load_spawn_10000/engine" and
    // "load_spawn_10000/floor".
    for (const auto& [side, function] : {std::pair("/engine", benchCase.engine), std::pair("/floor", benchCase.floor)})
    {
        benchmark::internal::Benchmark* benchmark =
            benchmark::RegisterBenchmark((benchCase.name + std::string(side)).c_str(), function);
        // Compares elapsed time rather than the thread's processor time, so waiting counts as
        // well.
        benchmark->UseRealTime()->Unit(benchmark::kMillisecond);
        if (benchCase.iterations > 0)
        {
            benchmark->Iterations(benchCase.iterations);
        }
    }
}

/// In the first frame, once the game has drawn its level.
void RunInGame(CResults& results)
{
    auto& game = static_cast<CGame&>(*CreateGame(kWidth, kHeight, false));
    game.SetPostRenderCallback([&] {
        benchmark::RunSpecifiedBenchmarks(&results);
        // Closing the window is what ends Run, so the benchmarks go through once.
        game.GetWindow()->close();
    });
    game.Run();
}
} // namespace

bool RegisterCase(const SCase& benchCase)
{
    GetCases().push_back(benchCase);
    return true;
}

bool RegisterLinearCase(const char* name, SCase::Function engine, SCase::Function floor, void (*prepare)(),
                        benchmark::IterationCount iterations)
{
    return RegisterCase({
        .name = name,
        .target = kLinearTarget,
        .engine = engine,
        .floor = floor,
        .prepare = prepare,
        .iterations = iterations,
    });
}

bool RegisterLimit(const SLimit& limit)
{
    GetLimits().push_back(limit);
    return true;
}

const CSandbox& GetSandbox()
{
    static const CSandbox sandbox;
    return sandbox;
}

/// Usage: tarvel_bench CASE [BENCHMARK-OPTION...], or tarvel_bench --list for the names of the cases. Exits with 1
/// when the case misses a figure.
int main(int argc, char** argv)
{
    // Takes the options it knows out of argv, so that the checks of argc below see the case's name
    // alone.
    benchmark::Initialize(&argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0)
    {
        for (const SCase& benchCase : GetCases())
        {
            std::puts(benchCase.name);
        }
        return EXIT_SUCCESS;
    }
    const SCase* benchCase = argc == 2 ? FindCase(argv[1]) : nullptr;
    if (!benchCase)
    {
        std::fprintf(stderr, "Usage: %s CASE [BENCHMARK-OPTION...], with a CASE from --list\n", argv[0]);
        return 2;
    }

    // A report means that the case has gone wrong, and its figures mean nothing.
    bool reported = false;
    // Set before the engine starts, so that messages during start and loading count too.
    SetMessageBoxHandler([&](const SMessageBox& box) {
        std::fprintf(stderr, "%s\n", box.text.c_str());
        reported = true;
        return SMessageBox::EAnswer::Ok;
    });

    Register(*benchCase);
    StartEngine(GetSandbox(), kHeapSize);
    // Has to come before the databases are loaded, since it writes the files they are read from.
    benchCase->prepare();
    CDatabaseCollection::GetInstance()->LoadAllDatabases();
    CResults results;
    if (benchCase->inGame)
    {
        RunInGame(results);
    }
    else
    {
        benchmark::RunSpecifiedBenchmarks(&results);
    }
    // Check stands first, so it runs even when a message has already failed the case.
    return results.Check(*benchCase, GetLimits()) && !reported ? EXIT_SUCCESS : EXIT_FAILURE;
}
