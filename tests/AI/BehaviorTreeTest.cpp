/*
 * Tests the tree as a whole: when it ticks, how long its threads live, and the limits that stop a
 * runaway graph. Some tests drive it through world steps, others through Run, where one update is
 * one tick. The long chains and layered graphs come from Chain, and most are run twice, once where
 * the thread walks them and once where only a loop's reset does. Thread numbers start at 0 in a
 * new tree.
 */
#include "AI/GraphTest.h"

#include <Tarvel/AI/BehaviorNodes.h>

using BehaviorTreeTest = CGraphTest;

namespace
{
/// The nodes n0 to n<count>, each joined to the next by one edge for every entry of `edgeLabels`.
std::string Chain(int count, const std::string& type, const std::vector<std::string>& edgeLabels)
{
    // n0 stands outside the loop, so the graph has count + 1 nodes. An empty label still makes an
    // edge: {"", ""} joins each pair twice.
    std::string notation = " n0=" + type;
    for (int i = 1; i <= count; ++i)
    {
        const std::string id = 'n' + std::to_string(i);
        notation += ' ' + id + '=' + type;
        for (const std::string& label : edgeLabels)
        {
            notation += " n" + std::to_string(i - 1) + '>' + id + ',' + label;
        }
    }
    return notation;
}
} // namespace

TEST_F(BehaviorTreeTest, AThreadTicksOnEveryTwentiethStepAndOnceInALongOne)
{
    LoadEntities();
    const CHandle<SThreadContext> thread = Start(GraphXml("a=Say,results:0 in>a"));
    std::vector<int> steps;
    int step = 0;
    m_onSay = [&](SSayEvent&) { steps.push_back(step); };
    // Counts before stepping, so `step` is the number of the step under way when a handler runs.
    // 2000 steps make 100 ticks, and the event is first sent at the third, step 60, which leaves
    // 98.
    while (++step <= 2000)
    {
        Step();
    }
    ASSERT_EQ(steps.size(), 98U);
    EXPECT_EQ(steps.front(), 60);
    EXPECT_EQ(steps.back(), 2000);

    // A long update makes a single tick, but its surplus time is not lost: the next tick needs
    // just 0.001 more.
    m_tree->Update(2.5f);
    EXPECT_EQ(steps.size(), 99U);
    m_tree->Update(0.001f);
    EXPECT_EQ(steps.size(), 100U);
}

TEST_F(BehaviorTreeTest, ThreadsKeepTheirOwnProgressAndGoAnUpdateAfterTheirEnd)
{
    const CHandle<SThreadContext> first = Start(GraphXml("a=Say in>a"));
    auto& second = dynamic_cast<SThreadContext&>(m_tree->CreateThreadContext(m_entity.GetHandle()));
    EXPECT_EQ(Run(first, 5), "3:a 5:succeeded");
    EXPECT_EQ(m_trace, "Thread finished running\n");
    EXPECT_TRUE(first.IsValid());

    second.Start();
    // The first thread is dropped by the update after its end. The tick count runs on from 5, so
    // the second thread, started now, speaks at its own third tick, 8.
    EXPECT_EQ(Run(second.GetHandle(), 1), "");
    EXPECT_FALSE(first.IsValid());
    EXPECT_EQ(Run(second.GetHandle(), 9), "8:a 10:succeeded");
    // Numbers are not given out again: 0 is free by now, yet the new thread gets 2.
    EXPECT_EQ(m_tree->CreateThreadContext({}).GetThreadId(), 2U);
}

TEST_F(BehaviorTreeTest, AHandlerMayDeleteItsOwnThreadAndCreateOthers)
{
    const CHandle<SThreadContext> thread = Start(GraphXml("a=Say,results:0 in>a"));
    // Runs in the middle of an update. It makes the tree's set of threads grow, then deletes the
    // running thread, one it has just created (1) and one that does not exist (1000).
    m_onSay = [this](SSayEvent& event) {
        for (int i = 0; i < 100; ++i)
        {
            m_tree->CreateThreadContext({});
        }
        m_tree->DeleteThreadContext(event.m_thread->GetThreadId());
        m_tree->DeleteThreadContext(1);
        m_tree->DeleteThreadContext(1000);
    };
    EXPECT_EQ(Run(thread, 10), "3:a 3:stopped");
    EXPECT_FALSE(thread.IsValid());
}

TEST_F(BehaviorTreeTest, ATreeThatDataCreatesAndDropsIsNeverUpdated)
{
    LoadEntities(EntityXml("m_entityId='1'", "<CBehaviorTree/>"));
    const CHandle<SThreadContext> thread = Start(GraphXml("a=Event,name:CBehaviorTree in>a"));
    // The event fails at the fifth tick, step 100, and the thread goes one update later, at step
    // 101. This also shows that the test's own tree is still updated.
    Step(101);
    EXPECT_FALSE(thread.IsValid());
    ExpectReports({"Uknown event type"});
}

TEST_F(BehaviorTreeTest, AVeryLongChainLoadsAndResetsAndIsStoppedBeforeTheStackOverflows)
{
    constexpr int kLength = 20000;
    const std::string chain = Chain(kLength, "In", {"!"});
    CHandle<SThreadContext> thread = Start(GraphXml("in>n0" + chain));
    // The thread gets one node deeper with each tick, so the run has to last beyond the depth
    // limit to meet it.
    EXPECT_EQ(Run(thread, CTickLimits::kMaxDepth + 5), "2001:stopped");
    ExpectReports({"test.graphml is stopped: it runs a chain of more than 2000 nodes"});

    // The chain hangs below a node that never runs it.
    thread = Start(GraphXml("l=Loop a=Say in>l l>a a>n0" + chain));
    EXPECT_EQ(Run(thread, 10), "4:a 9:a");
}

TEST_F(BehaviorTreeTest, LayersOfSharedNodesNeitherHangATickNorAReset)
{
    // Two edges between neighbours double the visits at each layer: n0 to n16 alone come to 1 + 2
    // + ... + 65536 = 131071, past the limit of 100000. Walking all 101 layers by path would not
    // finish.
    const std::string diamonds = Chain(100, "FirstReturn", {"", ""});
    EXPECT_THAT(Run(Start(GraphXml("in>n0" + diamonds)), 30), testing::EndsWith(":stopped"));
    ExpectReports({"test.graphml is stopped: one tick visits more than 100000 nodes"});

    EXPECT_EQ(Run(Start(GraphXml("l=Loop a=Say in>l l>a a>n0" + diamonds)), 10), "4:a 9:a");
}

TEST_F(BehaviorTreeTest, ThreadsThatMultiplyStopAtAFullPool)
{
    // Each pool thread loops over spawning and starting another, so their number multiplies. Try
    // hides the result of the spawn from the Loop, which would end on a failure.
    const CHandle<SThreadContext> thread =
        Start(GraphXml("s=SpawnThread,name:P p=ThreadPool,name:P go=StartThread l=Loop t=Try "
                       "in>s in>p s>go p>l l>t t>s"));
    Run(thread, 150);
    EXPECT_EQ(m_tree->GetThreadPoolNode("P")->GetThreadCount(), CBehaviorNode_ThreadPool::kMaxThreads);
    ExpectReports({"The thread pool P is full"});

    // The bound is for the tree, however many pools its graph holds.
    Run(Start(
            GraphXml("r=FirstReturn b=Try b2=Try s=SpawnThread,name:P p=ThreadPool,name:P go=StartThread l=Loop t=Try "
                     "s2=SpawnThread,name:Q q=ThreadPool,name:Q go2=StartThread l2=Loop t2=Try in>r r>b r>b2 "
                     "b>s b>p s>go p>l l>t t>s b2>s2 b2>q s2>go2 q>l2 l2>t2 t2>s2")),
        150);
    EXPECT_EQ(m_tree->GetThreadPoolNode("P")->GetThreadCount() + m_tree->GetThreadPoolNode("Q")->GetThreadCount(),
              CBehaviorNode_ThreadPool::kMaxThreads);
    EXPECT_EQ(m_tree->GetPoolThreadCount(), CBehaviorNode_ThreadPool::kMaxThreads);
    ExpectReports({"is full: the pools of test.graphml hold 10000 threads in all"});
}

TEST_F(BehaviorTreeTest, ANodesLabelOfMoreThan4096CharactersIsLeftOut)
{
    std::string graph = "a=Say,note:";
    // "note:" has 5 characters, so a's label is 5 + 4092 = 4097 long and b's is exactly 4096, the
    // longest that is kept. Both nodes still run.
    graph.append(4092, 'x').append(" b=Say,note:").append(4091, 'x').append(" in>a in>b");
    EXPECT_EQ(Run(Start(GraphXml(graph)), 10), "3:a 6:b 8:succeeded");
    ExpectReports({"a label of node a in file test.graphml is left out: it is longer than 4096 characters"});
}
