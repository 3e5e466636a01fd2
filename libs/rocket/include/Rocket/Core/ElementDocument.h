#pragma once

#include <Rocket/Core/Element.h>
#include <Rocket/Core/Export.h>

#include <memory>

namespace Rocket::Core
{

class Context;
class Layout;

/// The `<body>` of a document. It is hidden until Show.
class ROCKET_API ElementDocument final : public Element
{
public:
    enum FocusFlags
    {
        NONE = 0,
        FOCUS = 1
    };

    /// With FOCUS, the document also comes to the front and receives the keys.
    void Show(int focusFlags = FOCUS);
    void Hide() { m_shown = false; }
    /// Takes the document out of its context for good, and releases its textures, geometry and decorators.
    void Close();

    /// Null once closed.
    Context* GetContext() const { return m_context; }

private:
    friend class Context;
    friend class Element;

    ElementDocument() : Element("body") {}

    Context* m_context = nullptr;
    /// Null once closed. Shared, so that a render outlasts a decorator that closes the document.
    std::shared_ptr<Layout> m_layout;
    bool m_shown = false;
    bool m_updateRequested = true;
};

} // namespace Rocket::Core
