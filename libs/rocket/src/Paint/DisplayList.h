#pragma once

#include "Paint/Decoration.h"
#include "Paint/Mesh.h"

#include <map>
#include <memory>
#include <vector>

namespace Rocket::Core
{

/// A document as painted: recorded once, back to front, and then rendered and hit-tested until the document changes.
/// What lies outside the clip is left out, and the rest is merged into as few draw calls as the order allows.
class DisplayList
{
public:
    DisplayList(RenderInterface& renderer, const Rect& viewport);

    /// Narrows the clip until the matching PopClip.
    void PushClip(const Rect& area) { m_clips.push_back(Clipped(area)); }
    void PopClip() { m_clips.pop_back(); }
    /// The part of `area` that the current clip leaves.
    Rect Clipped(const Rect& area) const { return area.Intersection(m_clips.back()); }

    /// The mesh that takes the next shape, which must stay within `bounds`. Null if none of that would be seen.
    Mesh* MeshFor(const Rect& bounds, Texture* texture = nullptr);
    /// How many of the tiles that an image wants it may have: at least one. They are rationed, since a tiny image
    /// over a large area would take all memory.
    int TakeTiles(std::int64_t wanted);
    void AddDecoration(const Rect& bounds, Element& element, const String& instancerName);
    void AddHitArea(const Rect& area, Element& element);
    /// Carries on with the decorators of the list that this one replaces, so that they keep their elements' data.
    void InheritDecorations(const DisplayList& previous);

    /// Expects the scissor test to be off, and leaves it so.
    void Render();
    /// The element painted last at that point, or null.
    Element* ElementAt(Vector2i point) const;

private:
    /// Draws either a mesh or a decoration.
    struct Command
    {
        Rect clip;
        Rect bounds;
        std::unique_ptr<Mesh> mesh;
        const std::shared_ptr<Decoration>* decoration = nullptr;
    };

    struct HitArea
    {
        Rect area;
        Reference<Element> element;
    };

    /// A recent command that can take a shape without changing the picture, or null.
    Command* FindBatch(const Rect& bounds, const Texture* texture);

    RenderInterface& m_renderer;
    Rect m_viewport;
    std::vector<Rect> m_clips;
    std::vector<Command> m_commands;
    std::vector<HitArea> m_hitAreas;
    std::map<std::pair<const Element*, String>, std::shared_ptr<Decoration>> m_decorations;
    int m_tilesLeft = 1 << 16;
};

} // namespace Rocket::Core
