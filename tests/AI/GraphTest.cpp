/*
 * Turns the tests' one-line graph notation into GraphML and records what a thread does with it.
 * Start writes the file, loads a fresh tree and starts one thread; Run updates the tree tick by
 * tick. Meanwhile OnSay answers each SSayEvent, and both it and Run put entries into m_timeline
 * through Note. Run hands the timeline out and empties it, whereas the tick count goes on until
 * the next Start.
 */
#include "AI/GraphTest.h"

#include <cstring>
#include <sstream>

namespace
{
std::string LabelsXml(const std::string& element, const std::string& commaSeparated)
{
    std::string xml;
    std::istringstream labels(commaSeparated);
    // Text that starts with a comma gives an empty first label: ",!" makes an empty one and then
    // `!`. Empty text makes none.
    for (std::string label; std::getline(labels, label, ',');)
    {
        xml += '<' + element + '>' + label + "</" + element + '>';
    }
    return xml;
}

std::string NodeXml(const std::string& id, std::string labels)
{
    if (labels.starts_with("Say"))
    {
        // For node b, "Say,results:2" becomes "Event,name:SSayEvent,id:b,results:2", so the event
        // carries the node's name into the timeline.
        labels = "Event,name:SSayEvent,id:" + id + labels.substr(std::strlen("Say"));
    }
    return "<node id='" + id + "'><data><y:ShapeNode>" + LabelsXml("y:NodeLabel", "type:" + labels) +
           "</y:ShapeNode></data></node>";
}

std::string EdgeXml(const std::string& source, const std::string& targetAndLabels)
{
    const std::string target = targetAndLabels.substr(0, targetAndLabels.find(','));
    return "<edge source='" + source + "' target='" + target + "'><data><y:PolyLineEdge>" +
           LabelsXml("y:EdgeLabel", targetAndLabels.substr(target.size())) + "</y:PolyLineEdge></data></edge>";
}
} // namespace

std::string GraphXml(const std::string& notation)
{
    std::string xml = "<graphml><graph>";
    std::istringstream words("in=In " + notation);
    for (std::string word; words >> word;)
    {
        // The first sign decides: "a=Say" is a node, "a>b,!" an edge. Words are split at spaces,
        // so a label cannot hold one, and a word with neither sign makes at() throw.
        const std::size_t sign = word.find_first_of("=>");
        const std::string id = word.substr(0, sign);
        const std::string rest = word.substr(sign + 1);
        xml += word.at(sign) == '=' ? NodeXml(id, rest) : EdgeXml(id, rest);
    }
    return xml + "</graph></graphml>";
}

TARVEL_REGISTER(SSayEvent) {}

CGraphTest::CGraphTest()
{
    m_entity.RegisterForEvent(nullptr, SSayEvent::GetStaticTypeId(),
                              [this](CBaseEvent* event) { return OnSay(*static_cast<SSayEvent*>(event)); });
}

CHandle<SThreadContext> CGraphTest::Start(const std::string& xml)
{
    m_tick = 0;
    // The counts go by node id, and ids recur from graph to graph; kept counts would start the
    // next graph in the middle of its results.
    m_timesSaid.clear();
    m_sandbox.Write("test.graphml", xml);
    m_tree = std::make_unique<CBehaviorTree>();
    m_tree->Load("test.graphml");
    auto& thread = dynamic_cast<SThreadContext&>(m_tree->CreateThreadContext(m_entity.GetHandle()));
    thread.Start();
    return thread.GetHandle();
}

std::string CGraphTest::Run(const CHandle<SThreadContext>& thread, int ticks)
{
    for (int i = 0; i < ticks; ++i)
    {
        ++m_tick;
        m_tree->Update(1.0f);
        // An ended thread is still there after the update in which it ended and is dropped in the
        // next, so its end is noted once.
        if (thread.IsValid() && thread->HasEnded())
        {
            const ENodeState state = thread->m_nodeData.at(thread->m_rootNode->GetId())->m_state;
            Note(state == ENodeState::Succeeded ? "succeeded" : state == ENodeState::Failed ? "failed" : "stopped");
        }
    }
    return std::exchange(m_timeline, {});
}

bool CGraphTest::OnSay(SSayEvent& event)
{
    const std::string id = GetParamValue(event.m_params, "id").c_str();
    Note(id);
    if (const geString results = GetParamValue(event.m_params, "results"); !results.empty())
    {
        // Each digit answers one sending, and the last one repeats: "071" gives 0, 7, 1, 1 and so
        // on. Without results the event keeps the result it came with.
        event.m_result = results[std::min(m_timesSaid[id]++, results.size() - 1)] - '0';
    }
    if (m_onSay)
    {
        m_onSay(event);
    }
    return true;
}

void CGraphTest::Note(const std::string& what)
{
    m_timeline.append(m_timeline.empty() ? "" : " ").append(std::to_string(m_tick) + ':' + what);
}
