#include "support/EngineTest.h"

#include <Tarvel/EnteredEntities.h>
#include <Tarvel/Entity.h>

#include <map>
#include <memory>
#include <random>
#include <vector>

namespace
{
using EnteredEntitiesTest = CEngineTest;

/// The entered entities in the order of their slots, holes left out.
std::vector<CEntity*> Listed(const CEnteredEntities& entered)
{
    std::vector<CEntity*> listed;
    for (std::size_t slot = 0; slot < entered.GetSlotCount(); ++slot)
    {
        if (CEntity* entity = entered.GetSlot(slot))
        {
            listed.push_back(entity);
        }
    }
    return listed;
}
} // namespace

// Entities enter and leave at random, with ids that come back, through many growths of the index and closings of the
// list's holes; after each step the index finds just the entities of a model, and the list holds them in the order
// they entered.
TEST_F(EnteredEntitiesTest, FindsEachEnteredEntityByItsIdAndListsThemInTheOrderTheyEntered)
{
    constexpr int kEntities = 3000;
    constexpr int kSteps = 20000;
    constexpr std::uint64_t kIds = 4000;
    std::vector<std::unique_ptr<CEntity>> entities;
    for (int i = 0; i < kEntities; ++i)
    {
        entities.push_back(std::make_unique<CEntity>());
    }

    CEnteredEntities entered;
    std::map<std::uint64_t, CEntity*> byId;
    std::map<CEntity*, std::uint64_t> idOf;
    // In the order of entry.
    std::vector<CEntity*> order;
    std::mt19937_64 random(24);
    for (int step = 0; step < kSteps; ++step)
    {
        CEntity* entity = entities[random() % kEntities].get();
        // Entering outweighs leaving at first, so that the index grows, and the other way round later on.
        const bool entering = random() % 100 < (step < kSteps / 2 ? 70U : 30U);
        if (entering && !idOf.contains(entity))
        {
            // Ids far apart and close together, the near ones repeating.
            const std::uint64_t id = random() % 2 == 0 ? random() % kIds : random();
            if (!byId.contains(id))
            {
                entered.CloseHolesIfMany();
                entered.Enter(*entity, id);
                byId[id] = entity;
                idOf[entity] = id;
                order.push_back(entity);
            }
        }
        else if (!entering)
        {
            entered.CloseHolesIfMany();
            entered.Leave(*entity);
            if (const auto found = idOf.find(entity); found != idOf.end())
            {
                byId.erase(found->second);
                idOf.erase(found);
                std::erase(order, entity);
            }
        }

        if (step % 500 == 0 || step == kSteps - 1)
        {
            for (const auto& [id, holder] : byId)
            {
                ASSERT_EQ(entered.Find(id), holder) << "id " << id << " at step " << step;
            }
            for (std::uint64_t id = 0; id < kIds; ++id)
            {
                ASSERT_EQ(entered.Find(id) != nullptr, byId.contains(id)) << "id " << id << " at step " << step;
            }
            for (const std::unique_ptr<CEntity>& each : entities)
            {
                ASSERT_EQ(entered.Holds(*each), idOf.contains(each.get())) << "step " << step;
            }
            ASSERT_EQ(Listed(entered), order) << "step " << step;
            // Holes are closed once they outnumber the entities, before the next entity enters or leaves.
            ASSERT_LE(entered.GetSlotCount(), 2 * order.size() + 2) << "step " << step;
        }
    }
    EXPECT_GT(byId.size(), 100U);
    for (CEntity* entity : order)
    {
        entered.Leave(*entity);
    }
    EXPECT_EQ(Listed(entered), std::vector<CEntity*>{});
}
