/*
 * Tests how trigger contacts between two physics bodies reach AngelScript functions through the
 * script manager. The fixture compiles one small module and loads a sensor and a visitor that
 * start apart. Bind then ties a module function to an event and an entity within a named script,
 * and MoveVisitor makes or ends the contact by stepping the world. The functions leave their
 * traces in script globals, which the tests read back through Global.
 */
#include "support/WorldTest.h"

#include <Tarvel/Script/Script.h>
#include <Tarvel/Script/ScriptManager.h>

#if defined(AS_USE_NAMESPACE) || defined(AS_DEBIAN_LIB)
using namespace AngelScript;
#endif

namespace
{
// Both need more than 32 bits.
constexpr std::uint64_t kSensor = 5000000000000000001;
constexpr std::uint64_t kVisitor = 6000000000000000002;

// Throw divides by `exits`, which is 0 until Exit runs, so it raises an exception before `enters`
// is assigned. TakeNothing lacks the two parameters that a trigger passes.
constexpr const char* kSource = R"(
    int enters = 0;
    int exits = 0;
    uint64 sensor = 0;
    uint64 visitor = 0;
    void Enter(uint64 a, uint64 b) { ++enters; sensor = a; visitor = b; }
    void Exit(uint64 a, uint64 b) { ++exits; }
    void Throw(uint64 a, uint64 b) { enters = 1 / exits; }
    void TakeNothing() { ++enters; }
)";

std::string BodyXml(std::uint64_t id, const std::string& position, const std::string& body, const std::string& shape)
{
    return EntityXml("m_entityId='" + std::to_string(id) + "' mPos='" + position + "'",
                     "<CRigidBody2DComponent " + body + "><m_collisionShapes><CCollisionCircle2D m_radius='1' " +
                         shape + "/></m_collisionShapes></CRigidBody2DComponent>");
}
} // namespace

class ScriptManagerTest : public CWorldTest
{
protected:
    ScriptManagerTest()
    {
        m_module->AddScriptSection("test", kSource);
        EXPECT_GE(m_module->Build(), 0);
        // With radius 1 each and centres 10 apart the bodies don't touch, so the first step starts
        // no contact.
        LoadEntities(BodyXml(kSensor, "0,0,0", "m_bodyType='0'", "m_isTrigger='1'") +
                     BodyXml(kVisitor, "10,0,0", "m_bodyType='2'", ""));
        CScriptManager::GetInstance()->Init();
        Step();
    }

    ~ScriptManagerTest() override
    {
        // The context belongs to the engine, so it is released first.
        m_context->Release();
        m_engine->ShutDownAndRelease();
    }

    // Calls with the same script name add to one script. A function name that the module lacks
    // stores a null pointer, which is how a test binds a missing function.
    CScript& Bind(const std::string& scriptName, const char* event, std::uint64_t entityId, const char* function)
    {
        CScript& script = m_scripts[scriptName];
        script.m_context = m_context;
        script.m_eventFunctions[event][entityId] = m_module->GetFunctionByName(function);
        CScriptManager::GetInstance()->SetScript(scriptName, &script);
        return script;
    }

    // T must match the type declared in the script, as the address is untyped: int for the
    // counters, std::uint64_t for the ids.
    template <class T>
    T Global(const char* name) const
    {
        const auto index = static_cast<asUINT>(m_module->GetGlobalVarIndexByName(name));
        return *static_cast<T*>(m_module->GetAddressOfGlobalVar(index));
    }

    static void MoveVisitor(float x)
    {
        Find(kVisitor)->SetPos({x, 0.0f, 0.0f});
        Step(3);
    }

private:
    // Initialised in this order, before the constructor's body: the module and context need the
    // engine.
    asIScriptEngine* m_engine = asCreateScriptEngine();
    asIScriptModule* m_module = m_engine->GetModule("test", asGM_ALWAYS_CREATE);
    asIScriptContext* m_context = m_engine->CreateContext();
    // The manager is given pointers to these scripts. A std::map keeps them in place as others are
    // inserted.
    std::map<std::string, CScript> m_scripts;
};

TEST_F(ScriptManagerTest, ASensorContactCallsTheSensorsFunctionsInEveryScript)
{
    // The fixture has already called Init. Were the events handled twice after this, `enters`
    // would be 4 below, not 2.
    CScriptManager::GetInstance()->Init();
    Bind("a", "OnTriggerEnter", kSensor, "Enter");
    Bind("a", "OnTriggerExit", kSensor, "Exit");
    Bind("b", "OnTriggerEnter", kSensor, "Enter");
    Bind("b", "OnTriggerExit", kSensor, "Missing");
    // Bound to the visitor's id, so the sensor's contact must not call it. The 2 expected below
    // comes from "a" and "b".
    Bind("c", "OnTriggerEnter", kVisitor, "Enter");
    int handled = 0;
    Find(kSensor)->RegisterForEvent(nullptr, CTriggerEvent::GetStaticTypeId(), [&](CBaseEvent*) { return ++handled; });

    MoveVisitor(0.5f);
    EXPECT_EQ(Global<int>("enters"), 2);
    EXPECT_EQ(Global<int>("exits"), 0);
    EXPECT_EQ(Global<std::uint64_t>("sensor"), kSensor);
    EXPECT_EQ(Global<std::uint64_t>("visitor"), kVisitor);

    MoveVisitor(10.0f);
    EXPECT_EQ(Global<int>("exits"), 1);
    EXPECT_EQ(handled, 2);

    // A null script takes "a" out, so the next contact adds one call, from "b": 2 becomes 3.
    CScriptManager::GetInstance()->SetScript("a", nullptr);
    MoveVisitor(0.5f);
    EXPECT_EQ(Global<int>("enters"), 3);
}

TEST_F(ScriptManagerTest, AFailedCallIsReportedAndTheOtherScriptsStillRun)
{
    // Three ways to fail come before the one script that works: an exception, a wrong signature
    // and no context. Only "d" can raise `enters`, and it shares its context with "a", so it also
    // shows that the context can be used after an exception.
    CScript& throwing = Bind("a", "OnTriggerEnter", kSensor, "Throw");
    Bind("b", "OnTriggerEnter", kSensor, "TakeNothing");
    Bind("c", "OnTriggerEnter", kSensor, "Enter").m_context = nullptr;
    CScript& sound = Bind("d", "OnTriggerEnter", kSensor, "Enter");

    MoveVisitor(0.5f);
    const std::string subject = R"(function for event "OnTriggerEnter" and entity "5000000000000000001")";
    const std::string unable = "Unable to call " + subject + " in script!";
    const std::string exception =
        "Script uncounter an error when trying to execute " + subject + ", exception: \"Divide by zero\"!";
    ExpectReports({exception, unable, unable});
    EXPECT_EQ(Global<int>("enters"), 1);

    EXPECT_TRUE(sound.CallEvent("OnTriggerEnter", kSensor, 1, 2));
    // An event without a function returns false but adds no report: the list below holds the
    // exception alone.
    EXPECT_FALSE(sound.CallEvent("OnTriggerExit", kSensor, 1, 2));
    EXPECT_FALSE(throwing.CallEvent("OnTriggerEnter", kSensor, 1, 2));
    ExpectReports({exception});
}

TEST_F(ScriptManagerTest, OtherEventsAndDeadHandlesCallNothing)
{
    Bind("a", "OnTriggerEnter", kSensor, "Enter");
    CEntity& sensor = *Find(kSensor);
    CUseEvent use;
    sensor.SendEvent(&use);

    // One handle is set and the other left at its default; the swap then tries the opposite case.
    // Neither may reach Enter.
    CTriggerEvent trigger;
    trigger.m_trigger = sensor.GetHandle();
    sensor.SendEvent(&trigger);
    std::swap(trigger.m_trigger, trigger.m_other);
    sensor.SendEvent(&trigger);
    EXPECT_EQ(Global<int>("enters"), 0);
}
