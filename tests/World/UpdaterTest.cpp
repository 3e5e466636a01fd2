/*
 * Checks who is called, in what order and with which time, when the engine updates entities,
 * observers and timers. The callbacks made by Noting append a letter and the step's whole seconds
 * to m_calls, so a test compares a whole run with one string such as "a1c2". The timer tests read
 * the steps back from CGameTime instead, and check the reports for faulty timers.
 */
#include "support/EngineTest.h"

#include <Tarvel/EntityUpdater.h>
#include <Tarvel/GameTime.h>
#include <Tarvel/UpdaterManager.h>

namespace
{
using UpdateType = CEntityUpdater::UpdateType;
using ETimerType = CGameTime::ETimerType;

class UpdaterTest : public CEngineTest
{
protected:
    /// Notes its name and the whole seconds of the step.
    std::function<void(float)> Noting(char name)
    {
        return [this, name](float dt) { m_calls += name + std::to_string(static_cast<int>(dt)); };
    }

    SUpdaterStruct MakeUpdater(char name)
    {
        SUpdaterStruct updater;
        // Reads the flag at each call, so a test can switch updaters off and on after they were
        // registered.
        updater.SetNeedUpdateCB([this] { return m_needed; });
        updater.SetUpdaterCB(Noting(name));
        return updater;
    }

    std::string m_calls;
    bool m_needed = true;
};

struct SObserver : CUpdateObserver
{
    explicit SObserver(std::function<void(float)> callback) : update(std::move(callback)) {}
    void Update(float dt) override { update(dt); }

    std::function<void(float)> update;
};

// The slot is a plain number so that a test can also name a type that doesn't exist, such as 5.
CGameTime::Updater Timer(unsigned slot, float seconds)
{
    return [=](ETimerType& type, float& step) {
        type = static_cast<ETimerType>(slot);
        step = seconds;
    };
}
} // namespace

TEST_F(UpdaterTest, EachPassRunsTheFirstUpdaterOfAnIdWhenItIsNeeded)
{
    CEntityUpdater updater;
    updater.AddUpdater(1, UpdateType::PrePhys, MakeUpdater('a'));
    updater.AddUpdater(1, UpdateType::PrePhys, MakeUpdater('b'));
    updater.AddUpdater(1, UpdateType::PostPhys, MakeUpdater('c'));
    // This type belongs to neither pass, so its 'd' must never be noted; the updater below has no
    // callbacks and must be passed over.
    updater.AddUpdater(2, static_cast<UpdateType>(2), MakeUpdater('d'));
    updater.AddUpdater(3, UpdateType::PrePhys, SUpdaterStruct());
    const auto run = [&] {
        updater.DoUpdatePrePhys(1.0f);
        updater.DoUpdatePostPhys(2.0f);
        // Takes the notes and leaves the string empty, so each run is compared by itself.
        return std::exchange(m_calls, {});
    };

    m_needed = false;
    EXPECT_EQ(run(), "");
    m_needed = true;
    // 'b' has the id and the pass of 'a' and came second, so it stays silent; 'c' shares only the
    // id.
    EXPECT_EQ(run(), "a1c2");
    updater.UnregisterAll();
    EXPECT_EQ(run(), "");
    // As a pooled entity registers again at its next spawn: what it doesn't register again stays gone.
    updater.AddUpdater(1, UpdateType::PrePhys, MakeUpdater('e'));
    updater.AddUpdater(1, UpdateType::PrePhys, MakeUpdater('f'));
    EXPECT_EQ(run(), "e1");
}

TEST_F(UpdaterTest, ACopyHasCallbacksOfItsOwn)
{
    const SUpdaterStruct original = MakeUpdater('a');
    SUpdaterStruct copy(original);
    copy.Update(1.0f);
    copy.SetUpdaterCB(Noting('b'));
    copy.Update(2.0f);
    original.Update(3.0f);
    EXPECT_EQ(m_calls, "a1b2a3");
}

TEST_F(UpdaterTest, ObserversRunInOrderAndMayComeAndGoDuringAStep)
{
    CUpdaterManager& manager = *CUpdaterManager::GetInstance();
    SObserver twice(Noting('a'));
    SObserver late(Noting('c'));
    auto doomed = std::make_unique<SObserver>(Noting('b'));
    SObserver meddler([&](float dt) {
        // At this moment 'b' is next in line: it must be skipped once destroyed, and the observers
        // after it must still run. The one registered here has to wait for the next step.
        if (dt == 2.0f)
        {
            doomed.reset();
            manager.RegisterUpdateObserver(&late);
        }
    });
    // The first observer is registered twice and is called twice in each step, before and after
    // the others.
    for (SObserver* observer : {&twice, &meddler, doomed.get(), &twice})
    {
        manager.RegisterUpdateObserver(observer);
    }

    for (const float dt : {1.0f, 2.0f, 3.0f})
    {
        manager.Update(dt);
    }
    EXPECT_EQ(m_calls, "a1b1a1a2a2a3a3c3");
}

TEST_F(UpdaterTest, TheGameTimeTakesEachStepFromTheLastTimerOfItsType)
{
    CGameTime& time = *CGameTime::GetInstance();
    time.SetUpdater(Timer(0, 1.0f));
    time.SetUpdater(Timer(1, 2.0f));
    time.SetUpdater(Timer(2, 3.0f));
    time.SetUpdater(Timer(0, 4.0f));
    // The second timer for slot 0 is reported as it is set, yet it replaces the first: the step
    // below is 4, not 1.
    ExpectReports({"Updater function already set"});
    // Setting a timer changes no step; the first UpdateTimers does.
    EXPECT_EQ(time.GetTimeStep(ETimerType::Game), 0.0f);

    time.UpdateTimers();
    EXPECT_EQ(time.GetTimeStep(ETimerType::System), 4.0f);
    EXPECT_EQ(time.GetTimeStep(ETimerType::Game), 2.0f);
}

TEST_F(UpdaterTest, ATimerWithoutAValidTypeIsReportedAndChangesNothing)
{
    CGameTime& time = *CGameTime::GetInstance();
    CGameTime::Updater timer = Timer(1, 2.0f);
    // Calls whatever the variable holds at the time, so the timer can be changed below without
    // being set again.
    time.SetUpdater([&](ETimerType& type, float& step) { timer(type, step); });
    time.UpdateTimers();

    // Writes a step but leaves the type alone, which must be noticed although the same timer gave
    // a valid type before.
    timer = [](ETimerType& /*type*/, float& step) { step = 9.0f; };
    time.UpdateTimers();
    ExpectReports({"The timer needs to return the type of timer that it is setting"});

    timer = Timer(5, 9.0f);
    time.UpdateTimers();
    ExpectReports({"Invalid timer type"});
    // Neither of the 9s that came with a faulty type was stored.
    EXPECT_EQ(time.GetTimeStep(ETimerType::Game), 2.0f);

    // The same fault at every step is reported once, until the timer has been right in between.
    time.UpdateTimers();
    time.UpdateTimers();
    ExpectReports({});
    timer = Timer(1, 3.0f);
    time.UpdateTimers();
    EXPECT_EQ(time.GetTimeStep(ETimerType::Game), 3.0f);
    // The good step in between makes the same fault news again, but two steps with it still give
    // one report.
    timer = Timer(5, 9.0f);
    time.UpdateTimers();
    time.UpdateTimers();
    ExpectReports({"Invalid timer type"});
}
