// A host built outside the engine's tree. It writes a level that names a component of its own, loads it, steps it
// without a window, and saves it. It needs no display.

#include <Tarvel/Tarvel.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{
constexpr std::uint64_t kHeapSize = std::uint64_t{64} << 20;
constexpr std::uint64_t kEntityId = 7;
constexpr int kSteps = 10;

/// Counts the fixed steps that its entity has seen, up to a limit that data gives.
class CCounterComponent : public CComponent
{
    TARVEL_HEAP_CLASS(CCounterComponent, CComponent)

public:
    bool NeedUpdate() const { return m_count < m_limit; }
    void UpdatePrePhys(float /*dt*/) { ++m_count; }

    int m_limit = 0;
    int m_count = 0;

protected:
    void RegisterUpdaters() override
    {
        RegisterUpdater<&CCounterComponent::NeedUpdate, &CCounterComponent::UpdatePrePhys>(this);
    }
};

TARVEL_REGISTER(CCounterComponent)
{
    TARVEL_ATTRIBUTE(m_limit);
    TARVEL_ATTRIBUTE(m_count);
}

std::filesystem::path DataFile(const char* name)
{
    return ToNativePath(CFilesystem::PathRelativeToData(name));
}

void Write(const char* name, const char* content)
{
    std::filesystem::create_directories(DataFile(name).parent_path());
    std::ofstream(DataFile(name)) << content;
}

std::string Read(const char* name)
{
    std::ifstream file(DataFile(name));
    return {std::istreambuf_iterator<char>(file), {}};
}

void Step()
{
    CGameTime& time = *CGameTime::GetInstance();
    time.UpdateTimers();
    CUpdaterManager::GetInstance()->Update(CFixedStep::kStepSeconds);
    CWorld::GetInstance()->Update(CFixedStep::kStepSeconds);
}

int Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    return EXIT_FAILURE;
}
} // namespace

int main()
{
    Tarvel_Init(kHeapSize);
    SetMessageBoxHandler([](const SMessageBox& box) {
        std::fprintf(stderr, "%s\n", box.text.c_str());
        std::exit(EXIT_FAILURE);
        return SMessageBox::EAnswer::Ok;
    });

    Write("databases/database_list.xml", "<CDatabaseCollection><m_databaseList/></CDatabaseCollection>");
    Write("world/level0/layer_list.xml", R"(<CWorld mXGridIsoCoefs="32,-32,0" mYGridIsoCoefs="16,16,-32">
    <m_layerList><geStringWrapper value="main_LD"/></m_layerList>
</CWorld>)");
    Write("world/level0/main_LD.xml", R"(<CLayer mName="main_LD"><mEntities>
    <CEntity m_entityId="7"><m_components>
        <CCounterComponent m_limit="4"/>
        <CRigidBody2DComponent m_bodyType="2"><m_collisionShapes><CCollisionCircle2D m_radius="0.5"/></m_collisionShapes></CRigidBody2DComponent>
    </m_components></CEntity>
</mEntities></CLayer>)");

    CDatabaseCollection::GetInstance()->LoadAllDatabases();
    CGameTime::GetInstance()->SetUpdater([](CGameTime::ETimerType& type, float& step) {
        type = CGameTime::ETimerType::Game;
        step = CFixedStep::kStepSeconds;
    });
    CWorld::GetInstance()->Load("level0");
    for (int i = 0; i < kSteps; ++i)
    {
        Step();
    }

    const CEntity* entity = CEntitySystem::GetInstance()->GetEntity(kEntityId).Get();
    const auto* counter = entity ? entity->GetComponent<CCounterComponent>() : nullptr;
    if (!counter || counter->m_count != counter->m_limit)
    {
        return Fail("the level's entity did not count its steps");
    }
    if (!CWorld::GetInstance()->Save() || Read("world/level0/main_LD.xml").find(R"(m_count="4")") == std::string::npos)
    {
        return Fail("the saved level lacks the component's count");
    }
    std::puts("The level ran and was saved with the host's component");
    return EXIT_SUCCESS;
}
