#pragma once

#include "support/WorldTest.h"

#include <Tarvel/AI/BehaviorEvent.h>
#include <Tarvel/AI/BehaviorTree.h>

/// GraphML from a short notation, whose words are nodes, as in `f=ForceRetVal,value:True`, and edges, as in `in>f` and
/// `f>a,!`; what follows a comma is a label. The In node `in` is implied. The type Say is an Event node that sends an
/// SSayEvent; `a=Say,results:02` answers its first event with 0, and all later ones with 2.
std::string GraphXml(const std::string& notation);

struct SSayEvent : SBehaviorEvent
{
    TARVEL_HEAP_CLASS(SSayEvent, SBehaviorEvent)

    void SetFromParamMap(const ParamMap& params) override { m_params = params; }

    ParamMap m_params;
};

/// Runs graphs for an entity that writes down what they say.
class CGraphTest : public CWorldTest
{
protected:
    CGraphTest();

    /// Loads the file's text into a new m_tree, and returns a started thread for m_entity.
    CHandle<SThreadContext> Start(const std::string& xml);

    /// Updates m_tree a second at a time, and returns the timeline: "3:a 5:succeeded" says that the node `a` sent its
    /// event on the third tick, and that the root succeeded on the fifth.
    std::string Run(const CHandle<SThreadContext>& thread, int ticks);

    CEntity m_entity;
    std::unique_ptr<CBehaviorTree> m_tree;

    /// Called with each event, after it is written down.
    std::function<void(SSayEvent&)> m_onSay;

private:
    bool OnSay(SSayEvent& event);
    void Note(const std::string& what);

    int m_tick = 0;
    std::string m_timeline;
    std::map<std::string, std::size_t> m_timesSaid;
};
