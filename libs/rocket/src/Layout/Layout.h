#pragma once

#include "Layout/StyleSheet.h"

#include <Rocket/Core/Element.h>
#include <Rocket/Core/RenderInterface.h>

#include <memory>
#include <string>

namespace Rocket::Core
{

/// What has happened to a document since it was last painted, from the cheapest to catch up with to the dearest.
enum class Change : std::uint8_t
{
    None,
    PseudoClass, ///< Rules are matched again; layout and painting follow only if that has changed a style.
    Scroll,      ///< As PseudoClass, but it is painted in any case.
    Tree         ///< Everything is built anew.
};

/// Keeps a picture of one document in step with its elements. This interface hides litehtml from the library.
class Layout
{
public:
    /// `path` is the document's file. The layout holds references to the elements, `body` included.
    static std::shared_ptr<Layout> Create(Element& body, const std::string& path, const StyleSheet& styles,
                                          Vector2i size, RenderInterface& renderer);
    virtual ~Layout() = default;

    virtual void Invalidate(Change change) = 0;
    /// Catches up with the changes, if any. A document that takes too much work is logged and left blank.
    virtual void Refresh() = 0;
    virtual void Render() = 0;
    /// The topmost element at that point, never text; null if there is none.
    virtual Element* ElementAt(Vector2i point) = 0;
};

} // namespace Rocket::Core
