/*
 * Records shapes, decorations and hit areas against a stack of clips, then replays the commands in
 * order. MeshFor lets a shape join an earlier mesh if FindBatch shows that the order of painting
 * won't suffer. InheritDecorations belongs between recording and the first Render, as it replaces
 * entries that recording has made.
 */
#include "Paint/DisplayList.h"

namespace Rocket::Core
{
namespace
{

/// How many commands back a shape looks for a batch to join.
constexpr std::size_t kBatchReach = 8;

} // namespace

DisplayList::DisplayList(RenderInterface& renderer, const Rect& viewport)
    : m_renderer(renderer), m_viewport(viewport), m_clips{viewport}
{
}

Mesh* DisplayList::MeshFor(const Rect& bounds, Texture* texture)
{
    const Rect visible = Clipped(bounds);
    if (visible.IsEmpty())
    {
        return nullptr;
    }
    if (Command* batch = FindBatch(bounds, texture))
    {
        // The batch has to cover its new shape too, or later overlap checks would miss it.
        batch->bounds = batch->bounds.Union(visible);
        return batch->mesh.get();
    }
    // Only a shape that its clip cuts needs the scissor; the others can share a batch across clips.
    const Rect clip = visible == bounds ? m_viewport : m_clips.back();
    m_commands.push_back({clip, visible, std::make_unique<Mesh>(m_renderer, texture)});
    // The mesh is on the heap, so this pointer survives the growth of m_commands.
    return m_commands.back().mesh.get();
}

DisplayList::Command* DisplayList::FindBatch(const Rect& bounds, const Texture* texture)
{
    const Rect visible = Clipped(bounds);
    for (std::size_t back = 1; back <= std::min(kBatchReach, m_commands.size()); ++back)
    {
        Command& command = m_commands[m_commands.size() - back];
        // The command's clip must cut the shape just as the current one does. If the current clip
        // cuts a shape 10 wide down to 5, a command clipped only to the viewport would show all
        // 10.
        if (command.mesh && command.mesh->GetTexture() == texture && command.clip.Intersection(bounds) == visible)
        {
            return &command;
        }
        if (!command.bounds.Intersection(visible).IsEmpty())
        {
            // Joining anything older would paint the shape beneath this command, which overlaps
            // it.
            break;
        }
    }
    return nullptr;
}

int DisplayList::TakeTiles(std::int64_t wanted)
{
    // The minimum is taken in 64 bits, so the cast can't overflow. If 70000 are wanted at first,
    // 65536 are granted; after that each call gets 1.
    const auto granted = static_cast<int>(std::min<std::int64_t>(wanted, m_tilesLeft));
    m_tilesLeft -= granted;
    return std::max(granted, 1);
}

void DisplayList::AddDecoration(const Rect& bounds, Element& element, const String& instancerName)
{
    if (Clipped(bounds).IsEmpty())
    {
        return;
    }
    // Entries of a std::map don't move, so the command can point at this one and will draw
    // whatever InheritDecorations puts there.
    std::shared_ptr<Decoration>& decoration = m_decorations[{&element, instancerName}];
    decoration = std::make_shared<Decoration>(element, instancerName);
    // A decorator may draw beyond its element, so it counts as covering its whole clip.
    m_commands.push_back({m_clips.back(), m_clips.back(), nullptr, &decoration});
}

void DisplayList::AddHitArea(const Rect& area, Element& element)
{
    if (const Rect visible = Clipped(area); !visible.IsEmpty())
    {
        m_hitAreas.push_back({visible, Reference(&element)});
    }
}

void DisplayList::InheritDecorations(const DisplayList& previous)
{
    for (auto& [key, decoration] : m_decorations)
    {
        if (const auto found = previous.m_decorations.find(key); found != previous.m_decorations.end())
        {
            // Sharing ownership keeps the decoration alive when the previous list goes.
            decoration = found->second;
        }
    }
}

void DisplayList::Render()
{
    Rect scissor = m_viewport;
    const auto setScissor = [&](const Rect& clip) {
        // The viewport as a clip stands for no scissor, so the test is switched only on a change
        // between it and a narrower clip.
        if ((clip != m_viewport) != (scissor != m_viewport))
        {
            m_renderer.EnableScissorRegion(clip != m_viewport);
        }
        if (clip != scissor && clip != m_viewport)
        {
            m_renderer.SetScissorRegion(clip.left, clip.top, clip.Width(), clip.Height());
        }
        scissor = clip;
    };
    for (const Command& command : m_commands)
    {
        setScissor(command.clip);
        if (command.mesh)
        {
            command.mesh->Render();
        }
        else
        {
            (*command.decoration)->Render();
        }
    }
    setScissor(m_viewport);
}

Element* DisplayList::ElementAt(Vector2i point) const
{
    // What was painted last lies on top, so the search runs backwards.
    const auto found = std::find_if(m_hitAreas.rbegin(), m_hitAreas.rend(),
                                    [point](const HitArea& hit) { return hit.area.Contains(point); });
    return found == m_hitAreas.rend() ? nullptr : found->element.Get();
}

} // namespace Rocket::Core
