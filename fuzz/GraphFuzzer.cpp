// Loads the input as the behaviour graph of two entities, and ticks it for some seconds of game time.

#include "harness/DataFiles.h"
#include "harness/Engine.h"

#include <Tarvel/Platform.h>
#include <Tarvel/ResourceManager.h>
#include <Tarvel/World.h>

#include <cstdint>
#include <string>

namespace
{
constexpr std::uint64_t kHeapSize = std::uint64_t{256} << 20;
constexpr int kStepsPerSecond = 20;
constexpr int kSeconds = 8;

/// The application root, removed as the process ends.
const CSandbox& Sandbox()
{
    static const CSandbox sandbox;
    return sandbox;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    StartEngine(Sandbox(), kHeapSize);
    // Bad data is reported; reports are what the engine is meant to give, so they are not findings.
    SetMessageBoxHandler([](const SMessageBox&) { return SMessageBox::EAnswer::Ok; });

    const std::string thinker = "<CBehaviorComponent m_behavior='fuzz.graphml'/>";
    Sandbox().Write("world/level0/layer_list.xml", LayerListXml({"main_LD"}));
    Sandbox().Write("world/level0/main_LD.xml",
                    LayerXml("main_LD", EntityXml("m_entityId='1'", thinker) + EntityXml("m_entityId='2'", thinker)));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Sandbox().Write("fuzz.graphml", std::string(reinterpret_cast<const char*>(data), size));
    CWorld::GetInstance()->Load("level0");
    StepWorld(kSeconds * kStepsPerSecond);
    UnloadLevel();
    // The trees are kept by file name.
    CResourceManager::ResetInstance(nullptr);
    return 0;
}
