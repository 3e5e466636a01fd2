/*
 * Creates events by class name and sends them through a listener and an entity, checking who is
 * called and in which order. In the dispatch test each handler adds its letter to one shared
 * string, so a single comparison shows the order, the handlers passed over and whether the event
 * was consumed. The last test sends a second event while the first is still being handled.
 */
#include "support/EngineTest.h"

#include <Tarvel/Entity.h>

using EventTest = CEngineTest;

TEST_F(EventTest, IsCreatedByNameAndReportsFieldsThatTheBaseHasNoRoomFor)
{
    const std::pair<const char*, bool> classes[] = {
        {"CBaseEvent", false},         {"CReclaimEvent", true},      {"CChangeAnimState", true},
        {"CSerializerEvent", false},   {"CInteractionEvent", false}, {"CUseEvent", false},
        {"CDamageEvent", true},        {"CSafeAreaEvent", true},     {"CConfigSafeAreaEvent", true},
        {"CShouldCollideEvent", true}, {"CTriggerEvent", true},      {"CPunchEventEvent", false},
    };
    for (const auto& [name, hasFields] : classes)
    {
        SCOPED_TRACE(name);
        const auto event = DynamicCast<CBaseEvent>(IDynamicObject::Create(name));
        ASSERT_TRUE(event);
        EXPECT_EQ(event->GetTypeId(), CStringID::Calculate(name));
        // The parentheses pick the constructor that takes a count, so the list holds one message
        // or none.
        ExpectReports(std::vector<std::string>(hasFields ? 1 : 0, "Invalid Size Requested"));
    }

    const auto damage = DynamicCast<CDamageEvent>(IDynamicObject::Create("CDamageEvent"));
    damage->SetFromParamMap({{"m_amount", "5"}});
    EXPECT_EQ(damage->m_amount, 0.0f);
    // One report in all: creating the event gives it, and setting the parameter adds none, though
    // m_amount stays 0.
    ExpectReports({"Invalid Size Requested"});
}

TEST_F(EventTest, GoesToTheGlobalListenersAndThenToTheHandlersOfItsClassUntilOneConsumesIt)
{
    std::string calls;
    const auto handler = [&](char name, bool consumes) {
        return [&calls, name, consumes](CBaseEvent*) {
            calls += name;
            return consumes;
        };
    };
    CEventListener listener;
    listener.AddEvent(CUseEvent::GetStaticTypeId(), handler('a', false));
    listener.AddEvent(CUseEvent::GetStaticTypeId(), handler('b', true));
    listener.AddEvent(CUseEvent::GetStaticTypeId(), handler('c', true));
    listener.AddEvent(CDamageEvent::GetStaticTypeId(), handler('d', false));
    listener.AddEvent(CDamageEvent::GetStaticTypeId(), handler('d', false));
    listener.AddEvent(CBaseEvent::GetStaticTypeId(), handler('e', true));
    // Both return true, yet "12dd" below shows that a global listener's result neither stops the
    // event nor counts as consuming it.
    CEventListener::RegisterListener(handler('1', true));
    CEventListener::RegisterListener(handler('2', true));
    const auto send = [&](CBaseEvent&& event) {
        const bool consumed = listener.ProcessEvent(&event);
        return std::exchange(calls, {}) + (consumed ? " consumed" : "");
    };

    EXPECT_EQ(send(CUseEvent()), "12ab consumed");
    EXPECT_EQ(send(CDamageEvent()), "12dd");
    // Handler 'e' would consume this if handlers of the base class were asked; only those of the
    // exact class are.
    EXPECT_EQ(send(CTriggerEvent()), "12");

    listener.UnregisterAll();
    EXPECT_EQ(send(CUseEvent()), "12");
    // As a pooled entity adds its handlers again at its next spawn: those of before stay gone.
    listener.AddEvent(CDamageEvent::GetStaticTypeId(), handler('f', true));
    EXPECT_EQ(send(CUseEvent()), "12");
    EXPECT_EQ(send(CDamageEvent()), "12f consumed");
}

TEST_F(EventTest, CanBeSentFromAHandlerOfTheSameEntity)
{
    CEntity entity;
    float received = 0.0f;
    entity.RegisterForEvent(nullptr, CUseEvent::GetStaticTypeId(), [&](CBaseEvent*) {
        CDamageEvent damage;
        damage.m_amount = 3.0f;
        // The outer event's result is the inner one's, so the true below proves that both handlers
        // ran.
        return entity.SendEvent(&damage);
    });
    entity.RegisterForEvent(nullptr, CDamageEvent::GetStaticTypeId(), [&](CBaseEvent* event) {
        received = static_cast<CDamageEvent*>(event)->m_amount;
        return true;
    });

    CUseEvent use;
    EXPECT_TRUE(entity.SendEvent(&use));
    EXPECT_EQ(received, 3.0f);
}
