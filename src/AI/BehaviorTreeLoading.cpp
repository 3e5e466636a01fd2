#include <Tarvel/AI/BehaviorTree.h>

#include <Tarvel/AI/BehaviorNodes.h>
#include <Tarvel/Archive.h>
#include <Tarvel/Filesystem.h>

#include "AI/GraphML.h"
#include "Core/ReportBatch.h"

#include <algorithm>
#include <unordered_set>

namespace
{
/// Every entity that runs the graph takes a copy of an Event node's parameters into its variables, so a label's length
/// is multiplied by the number of entities on the engine heap.
constexpr std::size_t kMaxLabelLength = 4096;

std::unique_ptr<yEd::graphml> ReadDocument(const geString& name)
{
    // Joined to the data folder, an empty name would name the folder; whoever gave it has said what is missing.
    if (name.empty())
    {
        return nullptr;
    }
    CInputArchive archive(CFilesystem::PathRelativeToData(name));
    if (archive.IsEmpty() && !archive.IsBroken())
    {
        TARVEL_FAIL("Could not read %s: it is missing or holds no element", name.c_str());
    }
    return archive.LoadRootObject<yEd::graphml>();
}

/// Empty, and reported, when the labels name no kind of node.
std::unique_ptr<CBehaviorNode> CreateNode(const yEd::node& element, const geString& fileName)
{
    geString type;
    ParamMap params;
    for (const geString& label : element.GetLabels())
    {
        if (TARVEL_CHECK(label.size() <= kMaxLabelLength,
                         "Error: a label of node %s in file %s is left out: it is longer than %zu characters",
                         element.m_id.c_str(), fileName.c_str(), kMaxLabelLength))
        {
            ParseLabelLine(label, type, params);
        }
    }
    if (!TARVEL_CHECK(!type.empty(), "Error: node %s has no type set", element.m_id.c_str()))
    {
        return nullptr;
    }
    auto node = DynamicCast<CBehaviorNode>(IDynamicObject::Create(std::string("CBehaviorNode_").append(type)));
    if (TARVEL_CHECK(node, "Error: node %s in file %s has the unknown type %s; it is left out with its edges",
                     element.m_id.c_str(), fileName.c_str(), type.c_str()))
    {
        node->SetParams(std::move(params));
        node->SetId(element.m_id);
    }
    return node;
}

/// Builds the nodes of a drawing and links them, in time that is linear in its size.
class CGraphBuilder
{
public:
    CGraphBuilder(geVector<std::unique_ptr<CBehaviorNode>>& nodes, const geString& fileName)
        : m_nodes(nodes), m_fileName(fileName)
    {
    }

    /// Returns the root, the first In node; null when there is none.
    CBehaviorNode* Build(const yEd::graph& graph)
    {
        std::ranges::for_each(yEd::GetElements<yEd::node>(graph.m_nodes), [this](auto* node) { AddNode(*node); });
        std::ranges::for_each(yEd::GetElements<yEd::edge>(graph.m_edges), [this](auto* edge) { AddEdge(*edge); });

        // Starting at the root makes the edge that closes a cycle the one that leads back up.
        const auto root =
            std::ranges::find_if(m_nodes, [](const auto& node) { return ExactCast<CBehaviorNode_In>(node.get()); });
        if (root != m_nodes.end())
        {
            LinkFrom(m_vertices.at((*root)->GetId()));
        }
        for (const std::unique_ptr<CBehaviorNode>& node : m_nodes)
        {
            LinkFrom(m_vertices.at(node->GetId()));
        }
        return root != m_nodes.end() ? root->get() : nullptr;
    }

private:
    struct SVertex
    {
        /// Into m_nodes.
        std::size_t index = 0;

        /// The outgoing ones, in the file's order.
        std::vector<const yEd::edge*> edges;
        std::size_t edgesDone = 0;
        bool isOnPath = false;
    };

    void AddNode(const yEd::node& element)
    {
        std::unique_ptr<CBehaviorNode> node = CreateNode(element, m_fileName);
        if (!node)
        {
            m_leftOut.insert(element.m_id);
        }
        else
        {
            const auto [entry, isNew] = m_vertices.try_emplace(element.m_id);
            if (isNew)
            {
                entry->second.index = m_nodes.size();
                m_nodes.emplace_back();
            }
            m_nodes[entry->second.index] = std::move(node);
        }
    }

    void AddEdge(const yEd::edge& edge)
    {
        if (m_vertices.contains(edge.m_source) && m_vertices.contains(edge.m_target))
        {
            m_vertices.at(edge.m_source).edges.push_back(&edge);
        }
        else if (!IsDrawn(edge.m_source) || !IsDrawn(edge.m_target))
        {
            ReportLeftOut(edge, "it names no node");
        }
    }

    /// Whether the drawing has a node of this id, made or left out; the report of a node that was left out covers
    /// its edges.
    bool IsDrawn(const geString& id) const { return m_vertices.contains(id) || m_leftOut.contains(id); }

    /// Depth first, without recursion.
    void LinkFrom(SVertex& start)
    {
        std::vector<SVertex*> path{&start};
        while (!path.empty())
        {
            SVertex& source = *path.back();
            source.isOnPath = source.edgesDone < source.edges.size();
            if (!source.isOnPath)
            {
                path.pop_back();
                continue;
            }
            const yEd::edge& edge = *source.edges[source.edgesDone++];
            SVertex& target = m_vertices.at(edge.m_target);
            if (target.isOnPath)
            {
                ReportLeftOut(edge, "it closes a cycle");
                continue;
            }
            m_nodes[source.index]->AddChild(m_nodes[target.index].get(), edge.GetLabels());
            path.push_back(&target);
        }
    }

    void ReportLeftOut(const yEd::edge& edge, const char* reason) const
    {
        TARVEL_FAIL("Error: the edge from %s to %s in file %s is left out: %s", edge.m_source.c_str(),
                    edge.m_target.c_str(), m_fileName.c_str(), reason);
    }

    geVector<std::unique_ptr<CBehaviorNode>>& m_nodes;
    const geString& m_fileName;

    /// By node id; the keys view the drawing's elements.
    std::unordered_map<std::string_view, SVertex> m_vertices;
    std::unordered_set<std::string_view> m_leftOut;
};
} // namespace

void ParseLabelLine(const geString& label, geString& type, ParamMap& params)
{
    const std::size_t colon = label.find(':');
    if (colon == geString::npos)
    {
        return;
    }
    geString key = label.substr(0, colon);
    geString value = label.substr(colon + 1);
    Trim(value);
    if (Trim(key) != "type")
    {
        params[key] = std::move(value);
        return;
    }
    if (!type.empty())
    {
        TARVEL_FAIL("Node type already set. Are there two 'type' in your node?");
    }
    type = std::move(value);
}

void CBehaviorTree::Load(const geString& name)
{
    if (!TARVEL_CHECK(m_nodes.empty(), "Could not load %s: the tree holds %s", name.c_str(), m_name.c_str()))
    {
        return;
    }
    m_name = name;
    // A drawing may hold thousands of faulty nodes; the file gets one report.
    const CReportBatch batch(name);
    const std::unique_ptr<yEd::graphml> document = ReadDocument(name);
    if (!document)
    {
        return;
    }
    m_rootNode = CGraphBuilder(m_nodes, name).Build(document->m_graph);
    if (m_nodes.empty())
    {
        TARVEL_FAIL("Error: No nodes in file %s", name.c_str());
    }
    if (!m_rootNode)
    {
        TARVEL_FAIL("Error: Could not find an In node in graph");
    }
}
