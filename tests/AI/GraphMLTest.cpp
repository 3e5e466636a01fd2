/*
 * Tests how a GraphML file becomes a tree: which labels and edges are read, what is left out as
 * faulty, and how the faults are told. A graph is loaded through Start, its timeline shows which
 * nodes survived, and the reports show the rest. The faults of one file share a single box, which
 * lists at most the first five and ends with a count if there are several; standard error gets
 * them all.
 */
#include "AI/GraphTest.h"

#include <algorithm>

namespace
{
class GraphMLTest : public CGraphTest
{
protected:
    /// A file's faults come in one report, which holds each text and counts them when there are several.
    void ExpectFileReport(const std::vector<std::string>& texts)
    {
        if (texts.empty())
        {
            ExpectReports({});
            return;
        }
        // Leaves just this helper when it fails, not the test that called it; the check keeps
        // m_reports[0] below within bounds.
        ASSERT_EQ(m_reports.size(), 1U) << testing::PrintToString(m_reports);
        for (const std::string& text : texts)
        {
            EXPECT_THAT(m_reports[0], testing::HasSubstr(text));
        }
        const bool counted = m_reports[0].find(" faults in all") != std::string::npos;
        // A single fault must come without the count line, so its presence is checked both ways.
        EXPECT_EQ(counted, texts.size() > 1);
        if (counted)
        {
            EXPECT_THAT(m_reports[0], testing::HasSubstr(std::to_string(texts.size()).append(" faults in all")));
        }
        // Emptied so that the next graph of the same test starts with no reports.
        m_reports.clear();
    }

    /// Runs a graph of one Say node with these nodes beside it, whose faults must make one box. Returns the box's text
    /// and what went to standard error.
    std::pair<std::string, std::string> RunBeside(const std::string& nodes)
    {
        std::string xml = GraphXml("a=Say in>a");
        // The graph's closing tag comes once and "</graphml>" does not match it, so the nodes land
        // inside the graph, after the ones that run.
        xml.insert(xml.find("</graph>"), nodes);
        // Has to come before Start, since loading the file is what writes the faults.
        testing::internal::CaptureStderr();
        EXPECT_EQ(Run(Start(xml), 10), "3:a 5:succeeded");
        std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(m_reports.size(), 1U);
        // ASSERT cannot be used in a function that returns a value, so the code goes on after a
        // failed check and must cope with an empty list.
        std::string box = m_reports.empty() ? std::string() : m_reports[0];
        m_reports.clear();
        return {box, errors};
    }
};
} // namespace

TEST_F(GraphMLTest, ReadsAFileAsYEdWritesIt)
{
    // The expected run rests on small points of the format. Labels are trimmed around the text and
    // the colon and split at the first colon, so the id is "a:b & c"; a second id label does not
    // replace it. The type in the CDATA of key d5 is ignored. n1 speaks at 5, not 3, because n2
    // runs first: the `!` on the PolyLineEdge counts, the one on the BezierEdge does not. The
    // group n3 is reported as untyped, but the node nested in it is not.
    const CHandle<SThreadContext> thread = Start(R"(<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<graphml xmlns="http://graphml.graphdrawing.org/xmlns" xmlns:y="http://www.yworks.com/xml/graphml">
  <!--A comment-->
  <key for="node" id="d6" yfiles.type="nodegraphics"/>
  <graph edgedefault="directed" id="G">
    <data key="d0" xml:space="preserve"/>
    <node id="n0">
      <data key="d5"><![CDATA[type: Loop]]></data>
      <data key="d6"><y:ShapeNode><y:Geometry height="30.0" width="30.0"/>
        <y:NodeLabel xml:space="preserve">  type :  In <y:LabelModel><y:SmartNodeLabelModel/></y:LabelModel></y:NodeLabel>
        <y:NodeLabel hasText="false"><y:LabelModel/></y:NodeLabel>
        <y:NodeLabel/>
        <y:NodeLabel>a remark</y:NodeLabel>
      </y:ShapeNode></data>
    </node>
    <node id="n1"><data key="d6">
      <y:ShapeNode><y:NodeLabel>id: a:b &amp; c</y:NodeLabel></y:ShapeNode>
      <y:GenericNode configuration="BevelNode">
        <y:NodeLabel>type:Event</y:NodeLabel><y:NodeLabel>name:SSayEvent</y:NodeLabel><y:NodeLabel>id:x</y:NodeLabel>
      </y:GenericNode>
    </data></node>
    <node id="n2"><data key="d6"><y:ShapeNode><y:NodeLabel>type:Try</y:NodeLabel></y:ShapeNode></data></node>
    <node id="n3" yfiles.foldertype="group">
      <data key="d6"><y:ProxyAutoBoundsNode><y:Realizers active="0">
        <y:GroupNode><y:NodeLabel>Group 1</y:NodeLabel></y:GroupNode>
      </y:Realizers></y:ProxyAutoBoundsNode></data>
      <graph edgedefault="directed" id="n3:"><node id="n3::n0"/></graph>
    </node>
    <edge id="e0" source="n0" target="n1"><data key="d10"><y:PolyLineEdge><y:Arrows target="standard"/>
      <y:EdgeLabel/><y:EdgeLabel xml:space="preserve"> ! <y:LabelModel/></y:EdgeLabel>
    </y:PolyLineEdge></data></edge>
    <edge id="e1" source="n0" target="n2"><data key="d10">
      <y:BezierEdge><y:EdgeLabel>!</y:EdgeLabel></y:BezierEdge>
    </data></edge>
  </graph>
  <data key="d7"><y:Resources/></data>
</graphml>)");
    ExpectReports({"Error: node n3 has no type set"});
    EXPECT_EQ(Run(thread, 10), "5:a:b & c 7:succeeded");
}

TEST_F(GraphMLTest, LeavesOutWhatIsFaultyAndRunsTheRest)
{
    // Cycles are judged by a walk from In, not by file order: with b>a written before a>b, the
    // walk goes in, a, b, so b>a is the edge that closes the cycle and a>b stays. Where an id
    // comes twice the later node counts, and so does the later of two `!` edges. That is how
    // "in=Try" leaves a graph without an In: it takes the place of the one GraphXml puts first. Of
    // two In nodes the run starts at the first here.
    const struct
    {
        std::string graph;
        std::string timeline;
        std::vector<std::string> reports;
    } cases[] = {
        {"t=Loop,type:Try in>t", "4:succeeded", {"Node type already set. Are there two 'type' in your node?"}},
        // A node that is left out is reported once, its edges with it.
        {"x=try a=Say in>x x>a in>a",
         "3:a 5:succeeded",
         {"node x in file test.graphml has the unknown type try; it is left out with its edges"}},
        {"x= a=Say in>x x>a in>a", "3:a 5:succeeded", {"Error: node x has no type set"}},
        {"a=Say ghost>a in>a",
         "3:a 5:succeeded",
         {"from ghost to a in file test.graphml is left out: it names no node"}},
        {"a=Say in>a a>a,!", "3:a 5:succeeded", {"from a to a in file test.graphml is left out: it closes a cycle"}},
        {"a=Say b=Say b>a,! a>b,! in>a b>in", "3:a 5:b 8:succeeded", {"from b to a", "from b to in"}},
        {"x=Try y=Try x>y y>x", "2:succeeded", {"from y to x"}},
        {"a=Empty a=Say in>a", "3:a 5:succeeded", {}},
        {"a=Say b=Say in>a,! in>b,!", "3:b 5:succeeded", {}},
        {"a=Say in>a,True second=In", "3:a 5:succeeded", {}},
        {"in=Try", "", {"Error: Could not find an In node in graph"}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.graph);
        EXPECT_EQ(Run(Start(GraphXml(test.graph)), 10), test.timeline);
        ExpectFileReport(test.reports);
    }
}

TEST_F(GraphMLTest, AFileWithoutAGraphIsReportedByNameAndItsThreadsIdle)
{
    // The last case has two faults, so its box must also carry the line "2 faults in all".
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"", {"test.graphml"}},
        {"<!--nothing-->", {"test.graphml"}},
        {"<graphml><graph>", {"test.graphml"}},
        {"<CBehaviorTree/>", {"test.graphml: its root element is CBehaviorTree"}},
        {"<graphml/>", {"Error: No nodes in file test.graphml", "Error: Could not find an In node in graph"}},
    };
    for (const auto& [xml, reports] : cases)
    {
        SCOPED_TRACE(xml);
        const CHandle<SThreadContext> thread = Start(xml);
        EXPECT_EQ(Run(thread, 5), "");
        // The thread neither ends nor goes away: an ended one would have left a word in the
        // timeline.
        EXPECT_TRUE(thread.IsValid());
        ExpectFileReport(reports);
    }
}

TEST_F(GraphMLTest, AFileOfManyFaultyNodesGetsOneBoxWithTheFirstFewAndTheCountAndEachOnStandardError)
{
    constexpr int kUntyped = 1404;
    std::string nodes;
    for (int i = 0; i < kUntyped; ++i)
    {
        nodes += "<node id='n" + std::to_string(i) + "'/>";
    }
    const auto [report, errors] = RunBeside(nodes);
    EXPECT_THAT(report, testing::StartsWith("src/AI/BehaviorTreeLoading.cpp("));
    const auto untyped = [](int node) {
        // Starts at the bracket that closes the source position and ends with the line break, so a
        // match covers the whole message. In the box, the break after the fifth fault is the one
        // that begins the summary.
        std::string text("): Error: node n");
        return text.append(std::to_string(node)).append(" has no type set\n");
    };
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_THAT(report, testing::HasSubstr(untyped(i)));
    }
    EXPECT_THAT(report, testing::Not(testing::HasSubstr("node n5 ")));
    const std::string summary = "\n1404 faults in all in test.graphml; the first 5 are shown";
    EXPECT_THAT(report, testing::EndsWith(summary));
    // Checks all 1404, so a limit on the box must not shorten standard error as well.
    for (int i = 0; i < kUntyped; ++i)
    {
        EXPECT_THAT(errors, testing::HasSubstr(untyped(i))) << i;
    }
    EXPECT_THAT(errors, testing::EndsWith(summary + "\n"));

    // The next file has its own report.
    Start(GraphXml("in>ghost"));
    ExpectReports({"from in to ghost in file test.graphml is left out"});
}

TEST_F(GraphMLTest, FaultsThatNameLongIdsGetABoxOfAFewLinesAndAreWholeOnStandardError)
{
    // Each id is longer than a screen holds, and breaks its line.
    std::string nodes;
    std::vector<std::string> ids;
    for (char letter = 'a'; letter < 'h'; ++letter)
    {
        // Seven ids, a to g, of 8000 + 1 + 8000 = 16001 characters each. Five of them whole would
        // make a box of over 80000.
        const std::string half(8000, letter);
        ids.push_back(half);
        ids.back().append("\n").append(half);
        // The break is written as a character reference because an XML reader turns a plain line
        // break in an attribute into a space.
        nodes.append("<node id='").append(half).append("&#10;").append(half).append("'/>");
    }
    const auto [report, errors] = RunBeside(nodes);
    EXPECT_LE(report.size(), 4000U);
    EXPECT_EQ(std::ranges::count(report, '\n'), 5) << "a line for each of the first five and one for the count";
    for (std::size_t i = 0; i < 5; ++i)
    {
        // The first 100 characters lie within the first half of the id, ahead of its line break,
        // so they show that a shortened id can still be recognised.
        EXPECT_THAT(report, testing::HasSubstr("): Error: node " + ids[i].substr(0, 100)));
    }
    EXPECT_THAT(report, testing::EndsWith("\n7 faults in all in test.graphml; the first 5 are shown"));
    for (const std::string& id : ids)
    {
        EXPECT_THAT(errors, testing::HasSubstr("): Error: node " + id + " has no type set\n"));
    }
}
