/*
 * Pins down, tick by tick, what the node types of a behaviour graph do. A test writes a graph in
 * the short notation of GraphXml, runs it on a fresh tree and compares the timeline, in which
 * "4:a" means that the Say node a spoke at tick 4 and a last word tells how the thread ended. An
 * edge marked `!` leads to the child that runs last, wherever it stands in the notation. The later
 * tests turn to thread pools, where a tree's threads share a pool node, and to how often faults
 * are reported.
 */
#include "AI/GraphTest.h"

#include <Tarvel/AI/BehaviorNodes.h>

class BehaviorNodesTest : public CGraphTest
{
protected:
    // A timeline without a closing word means that the thread had not ended when the run was over;
    // an empty one also means that nothing was said.
    struct SCase
    {
        std::string graph;
        std::string timeline;
        std::vector<std::string> reports = {};
    };

    void Check(const std::vector<SCase>& cases)
    {
        for (const SCase& test : cases)
        {
            SCOPED_TRACE(test.graph);
            // 22 ticks outlast the slowest ending expected in these tables, at tick 21, so a
            // missing end is not merely a late one.
            EXPECT_EQ(Run(Start(GraphXml(test.graph)), 22), test.timeline);
            ExpectReports(test.reports);
        }
    }
};

TEST_F(BehaviorNodesTest, InRunsItsChildrenInTurnUntilOneFails)
{
    // Each Say under In takes three ticks until the next one speaks. In the second case b and a go
    // by the order of their edges, at 3 and 6, and c waits until 9 because its edge is marked,
    // though it is written first.
    Check({
        {"", "2:succeeded"},
        {"a=Say b=Say c=Say in>c,! in>b in>a", "3:b 6:a 9:c 11:succeeded"},
        {"a=Say,results:2 b=Say c=Say in>a in>b in>c,!", "3:a 5:failed"},
        {"a=Say,results:2 in>a,!", "3:a 5:failed"},
    });
}

TEST_F(BehaviorNodesTest, EventSendsUntilItIsHandledOrRefused)
{
    const std::string unknown = "Uknown event type requested from script";
    // A result of 0 or 7 makes the node send again at the next tick, 1 lets it go on and 2 makes
    // it fail: "071" is said at 3, 4 and 5, and b follows at 7. An edge from an Event without `!`
    // is not followed, which is why b stays silent in the third case.
    Check({
        {"a=Say,results:071 b=Say in>a a>b,!", "3:a 4:a 5:a 7:b 10:succeeded"},
        {"a=Say,results:2 b=Say in>a a>b,!", "3:a 5:failed"},
        {"a=Event,name:SBehaviorEvent b=Say in>a a>b", "5:succeeded"},
        {"a=Event b=Say in>a a>b,!", "5:failed", {unknown}},
        {"a=Event,name:CUseEvent b=Say in>a a>b,!", "5:failed", {unknown}},
    });

    const CHandle<SThreadContext> thread = Start(GraphXml("a=Say b=Say in>a a>b,!"));
    // With its entity gone the event has no receiver, so the node fails, a is not heard and b is
    // not reached.
    m_entity.InvalidateHandle();
    EXPECT_EQ(Run(thread, 10), "5:failed");
}

TEST_F(BehaviorNodesTest, ForceRetValAndTryReplaceTheirChildrensResults)
{
    // Forced to False, f fails after its first child, so neither b nor the marked c runs. The
    // value is case-sensitive: "false" is reported and the node then succeeds. Try goes on to b
    // after a has failed, and succeeds even though its marked child fails too.
    Check({
        {"f=ForceRetVal,value:False a=Say b=Say c=Say in>f f>a f>b f>c,!", "4:a 8:failed"},
        {"f=ForceRetVal,value:True a=Say,results:2 c=Say in>f f>a f>c,!", "4:a 8:c 11:succeeded"},
        {"f=ForceRetVal,value:False in>f", "4:failed"},
        {"f=ForceRetVal,value:false in>f", "4:succeeded", {"Invalid value for ForceRetVal node specified: \"false\""}},
        {"t=Try a=Say,results:2 b=Say c=Say,results:2 in>t t>a t>b t>c,!", "4:a 7:b 10:c 13:succeeded"},
    });
}

TEST_F(BehaviorNodesTest, FirstReturnGoesOnWhenAnyChildEnds)
{
    // The children run side by side: a and b both speak at tick 4, and b's failure is enough to go
    // on to c. Without an ordinary child nothing can end, so c is not reached.
    Check({
        {"r=FirstReturn a=Say,results:0 b=Say,results:2 c=Say in>r r>a r>b r>c,!", "4:a 4:b 5:a 6:a 8:c 11:succeeded"},
        {"r=FirstReturn c=Say in>r r>c,!", ""},
        // A child that is reached twice is executed twice in a tick.
        {"r=FirstReturn a=Say in>r r>a r>a", "3:a 6:succeeded"},
    });
}

TEST_F(BehaviorNodesTest, LoopRestartsAllBelowItUntilItsChildFails)
{
    // The last digit of the results ends the loop: "112" succeeds at 4 and 9 and fails at 14,
    // after which c runs and the loop succeeds. In the second case b speaks again at 17, so the
    // reset reaches nodes deeper than the direct child.
    Check({
        {"l=Loop a=Say,results:112 c=Say in>l l>a l>c,!", "4:a 9:a 14:a 18:c 21:succeeded"},
        {"l=Loop t=Try a=Say b=Say in>l l>t t>a a>b,!", "5:a 7:b 15:a 17:b"},
        {"l=Loop a=Say,results:0 b=Say,results:2 in>l l>a l>b",
         "4:a 4:b 5:a 6:a 8:succeeded",
         {"Loop nodes can only have one child node"}},
    });
}

TEST_F(BehaviorNodesTest, IfRunsOneBranchAndIgnoresItsResult)
{
    // The unlabelled child i>c is the condition. Its result picks the branch, and n runs
    // afterwards even when t has failed. Without a condition the node does not end; without a
    // matching branch it just succeeds.
    const std::string branches = " i=If t=Say,results:2 f=Say n=Say in>i i>t,True i>f,False i>n,! ";
    Check({
        {"c=Say" + branches + "i>c", "4:c 8:t 12:n 15:succeeded"},
        {"c=Say,results:2" + branches + "i>c", "4:c 8:f 12:n 15:succeeded"},
        {branches, ""},
        {"i=If c=Say f=Say in>i i>c i>f,False", "4:c 9:succeeded"},
    });
}

TEST_F(BehaviorNodesTest, SpawnedThreadsRunThePoolsLastChildOnceStarted)
{
    const std::string pool = "s=SpawnThread,name:P p=ThreadPool,name:P go=StartThread a=Say ";
    // A spawned thread runs the pool's last child, so x stays silent where p has both x and a. The
    // thread has to be started by a StartThread below its SpawnThread; without one a is not heard.
    // The pool node does not end by itself, hence the timelines without a closing word.
    Check({
        {"go=StartThread in>go", "4:succeeded"},
        {pool + "x=Say in>s in>p s>go p>x p>a", "9:a"},
        {pool + "s2=SpawnThread,name:P in>s in>s2 in>p s>go s2>go p>a", "14:a 14:a"},
        {pool + "in>s in>p s>go", ""},
        {pool + "x=Say in>s in>p s>x p>a", "4:x"},
        {pool + "x=Say,results:2 in>s s>x s>a,!", "4:x 7:failed"},
        {"s=SpawnThread,name:Q a=Say in>s s>a s>a,!", "4:failed", {"Error: No thread pool named Q"}},
        // The thread is deleted while the children that prepare it still run.
        {pool + "r=FirstReturn t=Try w=Say,results:0 e=Try in>r r>s r>p s>t t>go t>w p>e s>a,!",
         "8:w 11:a 16:succeeded"},
        // The pool is executed within its own thread, which it ticks to its end.
        {pool + "t=Try in>s s>t t>go t>p p>a", "8:a"},
        // Each thread spawns the next while the pool walks them.
        {pool + "s2=SpawnThread,name:P in>s in>p s>go p>a a>s2,! s2>go", "9:a 13:a 17:a 21:a"},
    });
}

TEST_F(BehaviorNodesTest, APoolDropsThreadsThatFinishedOrCanNoLongerStart)
{
    const std::string pool = "s=SpawnThread,name:P p=ThreadPool,name:P go=StartThread a=Say p>a ";
    CHandle<SThreadContext> thread = Start(GraphXml(pool + "in>s in>p s>go"));
    Run(thread, 10);
    EXPECT_EQ(m_tree->GetThreadPoolNode("P")->GetThreadCount(), 1U);
    Run(thread, 1);
    EXPECT_EQ(m_tree->GetThreadPoolNode("P")->GetThreadCount(), 0U);

    // No StartThread here: each turn of the loop spawns a thread that can no longer start once the
    // loop resets. If the pool kept them, the count would grow with the turns.
    thread = Start(GraphXml(pool + "r=FirstReturn l=Loop in>r r>l r>p l>s s>a"));
    EXPECT_THAT(Run(thread, 100), testing::HasSubstr("94:a"));
    EXPECT_LE(m_tree->GetThreadPoolNode("P")->GetThreadCount(), 1U);
}

TEST_F(BehaviorNodesTest, APoolTicksItsThreadsOnceInAnUpdateHoweverManyEntitiesRunIt)
{
    // Each entity's thread spawns one pool thread, which says `a` every five ticks.
    const std::string graph = GraphXml("s=SpawnThread,name:P p=ThreadPool,name:P go=StartThread l=Loop a=Say "
                                       "in>s in>p s>go p>l l>a");
    const std::string alone = Run(Start(graph), 20);
    ASSERT_EQ(alone, "10:a 15:a 20:a");

    const CHandle<SThreadContext> first = Start(graph);
    m_tree->CreateThreadContext(m_entity.GetHandle()).Start();
    // Two pool threads now speak, each at the pace of the one that ran alone. Were the pool to
    // tick all its threads for every entity's thread, they would speak sooner and more often.
    EXPECT_EQ(Run(first, 20), "10:a 10:a 15:a 15:a 20:a 20:a");
}

TEST_F(BehaviorNodesTest, APoolThreadMayBeDeletedFromItsOwnEvent)
{
    const CHandle<SThreadContext> thread =
        Start(GraphXml("s=SpawnThread,name:P s2=SpawnThread,name:P p=ThreadPool,name:P go=StartThread a=Say,results:0 "
                       "in>s in>s2 in>p s>go s2>go p>a"));
    CBehaviorNode_ThreadPool* pool = m_tree->GetThreadPoolNode("P");
    // With results:0 the event would be sent again at every tick, so hearing each thread just once
    // shows that the deletion took effect.
    m_onSay = [pool](SSayEvent& event) { pool->DeleteThreadContext(dynamic_cast<SThreadContext*>(event.m_thread)); };
    EXPECT_EQ(Run(thread, 20), "14:a 14:a");
    EXPECT_EQ(pool->GetThreadCount(), 0U);
}

TEST_F(BehaviorNodesTest, PlaceholdersReportOnceAndNeverEnd)
{
    Check({
        {"e=Empty in>e", "", {"Empty Node not implemented."}},
        {"n=Not in>n", "", {"False branch" + std::string(28, ' ') + "to handle"}},
    });
}

TEST_F(BehaviorNodesTest, ANodesFaultIsReportedOnceHoweverOftenAndByHowManyThreadsItRuns)
{
    const std::pair<std::string, std::string> cases[] = {
        {"l=Loop t=Try a=Event,name:Nothing in>l l>t t>a", "Uknown event type"},
        {"l=Loop t=Try s=SpawnThread,name:Q go=StartThread in>l l>t t>s s>go", "No thread pool named Q"},
        {"e=Empty in>e", "Empty Node not implemented."},
    };
    for (const auto& [graph, report] : cases)
    {
        SCOPED_TRACE(graph);
        const CHandle<SThreadContext> first = Start(GraphXml(graph));
        auto& second = dynamic_cast<SThreadContext&>(m_tree->CreateThreadContext(m_entity.GetHandle()));
        second.Start();
        // 30 updates take the loops through several turns in both threads, so a report made per
        // turn or per thread would show up as a second one.
        Run(first, 30);
        ExpectReports({report});
    }
}
