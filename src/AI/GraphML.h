#pragma once

#include <Tarvel/Reflection.h>

/// As much of a GraphML file as a behaviour needs. Each class has the name of the element that it reads.
namespace yEd
{
struct NodeLabel : IDynamicObject
{
    TARVEL_HEAP_CLASS(NodeLabel, IDynamicObject)

    CTextAttribute m_label;
};

struct EdgeLabel : IDynamicObject
{
    TARVEL_HEAP_CLASS(EdgeLabel, IDynamicObject)

    CTextAttribute m_label;
};

struct ShapeNode : IDynamicObject
{
    TARVEL_HEAP_CLASS(ShapeNode, IDynamicObject)

    CSameTypeCollection m_labels;
};

struct GenericNode : IDynamicObject
{
    TARVEL_HEAP_CLASS(GenericNode, IDynamicObject)

    CSameTypeCollection m_labels;
};

struct PolyLineEdge : IDynamicObject
{
    TARVEL_HEAP_CLASS(PolyLineEdge, IDynamicObject)

    CSameTypeCollection m_labels;
};

struct data : IDynamicObject
{
    TARVEL_HEAP_CLASS(data, IDynamicObject)

    ShapeNode m_shapeNode;
    GenericNode m_genericNode;
    PolyLineEdge m_polyLineEdge;
};

struct node : IDynamicObject
{
    TARVEL_HEAP_CLASS(node, IDynamicObject)

    geVector<geString> GetLabels() const;

    CSameTypeCollection m_data;
    geString m_id;
};

struct edge : IDynamicObject
{
    TARVEL_HEAP_CLASS(edge, IDynamicObject)

    geVector<geString> GetLabels() const;

    CSameTypeCollection m_data;
    geString m_id;
    geString m_source;
    geString m_target;
};

struct graph : IDynamicObject
{
    TARVEL_HEAP_CLASS(graph, IDynamicObject)

    CSameTypeCollection m_edges;
    CSameTypeCollection m_nodes;
    data m_data;
};

struct key : IDynamicObject
{
    TARVEL_HEAP_CLASS(key, IDynamicObject)
};

struct graphml : IDynamicObject
{
    TARVEL_HEAP_CLASS(graphml, IDynamicObject)

    CSameTypeCollection m_keys;
    graph m_graph;
};

/// The collection's elements as T. A game may have registered a class of its own under so plain a name, and objects of
/// that are left out.
template <class T>
std::vector<const T*> GetElements(const CSameTypeCollection& collection)
{
    std::vector<const T*> elements;
    for (const std::unique_ptr<IDynamicObject>& object : collection)
    {
        if (const auto* element = dynamic_cast<const T*>(object.get()))
        {
            elements.push_back(element);
        }
    }
    return elements;
}
} // namespace yEd
