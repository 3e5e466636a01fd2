/*
 * Ties the GraphML element and attribute names to the members of the yEd structs, and collects the
 * label texts of a node or an edge from what has been read into them. The elements nest as
 * graphml, graph, node or edge, data, shape or line, and label; the two GetLabels methods go down
 * the part of that chain that starts at data.
 */
#include "AI/GraphML.h"

namespace yEd
{
namespace
{
// Adds to the texts already there, in the collection's order, so that calls for several
// collections build up one list. GetElements leaves out the objects that aren't a Label.
template <class Label>
void AppendTexts(const CSameTypeCollection& labels, geVector<geString>& texts)
{
    for (const Label* label : GetElements<Label>(labels))
    {
        texts.push_back(label->m_label);
    }
}
} // namespace

TARVEL_REGISTER(NodeLabel)
{
    TARVEL_ATTRIBUTE_AS("label", m_label);
}

TARVEL_REGISTER(EdgeLabel)
{
    TARVEL_ATTRIBUTE_AS("label", m_label);
}

TARVEL_REGISTER(ShapeNode)
{
    TARVEL_ATTRIBUTE_AS("NodeLabel", m_labels);
}

TARVEL_REGISTER(GenericNode)
{
    TARVEL_ATTRIBUTE_AS("NodeLabel", m_labels);
}

TARVEL_REGISTER(PolyLineEdge)
{
    TARVEL_ATTRIBUTE_AS("EdgeLabel", m_labels);
}

TARVEL_REGISTER(data)
{
    TARVEL_ATTRIBUTE_AS("ShapeNode", m_shapeNode);
    TARVEL_ATTRIBUTE_AS("GenericNode", m_genericNode);
    TARVEL_ATTRIBUTE_AS("PolyLineEdge", m_polyLineEdge);
}

TARVEL_REGISTER(node)
{
    TARVEL_ATTRIBUTE_AS("data", m_data);
    TARVEL_ATTRIBUTE_AS("id", m_id);
}

TARVEL_REGISTER(edge)
{
    TARVEL_ATTRIBUTE_AS("data", m_data);
    TARVEL_ATTRIBUTE_AS("id", m_id);
    TARVEL_ATTRIBUTE_AS("source", m_source);
    TARVEL_ATTRIBUTE_AS("target", m_target);
}

TARVEL_REGISTER(graph)
{
    TARVEL_ATTRIBUTE_AS("edge", m_edges);
    TARVEL_ATTRIBUTE_AS("node", m_nodes);
    TARVEL_ATTRIBUTE_AS("data", m_data);
}

TARVEL_REGISTER(key) {}

TARVEL_REGISTER(graphml)
{
    TARVEL_ATTRIBUTE_AS("key", m_keys);
    TARVEL_ATTRIBUTE_AS("graph", m_graph);
}

geVector<geString> node::GetLabels() const
{
    geVector<geString> texts;
    for (const data* element : GetElements<data>(m_data))
    {
        // Within one data element, the generic node's labels come before the shape's. A kind
        // without labels adds nothing.
        AppendTexts<NodeLabel>(element->m_genericNode.m_labels, texts);
        AppendTexts<NodeLabel>(element->m_shapeNode.m_labels, texts);
    }
    return texts;
}

geVector<geString> edge::GetLabels() const
{
    geVector<geString> texts;
    for (const data* element : GetElements<data>(m_data))
    {
        AppendTexts<EdgeLabel>(element->m_polyLineEdge.m_labels, texts);
    }
    return texts;
}
} // namespace yEd
