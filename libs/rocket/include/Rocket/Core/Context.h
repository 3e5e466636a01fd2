#pragma once

#include <Rocket/Core/ElementDocument.h>
#include <Rocket/Core/Export.h>
#include <Rocket/Core/Input.h>
#include <Rocket/Core/Reference.h>
#include <Rocket/Core/ReferenceCountable.h>
#include <Rocket/Core/String.h>
#include <Rocket/Core/Types.h>

#include <optional>
#include <vector>

namespace Rocket::Core
{

class RenderInterface;

/// A stack of documents with one mouse and one keyboard focus. Made by CreateContext.
///
/// Input becomes events. Those of the mouse go to the element under it, with the parameters "mouse_x" and "mouse_y";
/// those of the keyboard go to the element pressed last or, when that is gone, to its document. All but "textinput"
/// have "ctrl_key", "shift_key" and "alt_key" (0 or 1) from `modifiers`, a set of Input::KeyModifier bits.
/// The functions that return a bool return false when a listener stopped the event.
class ROCKET_API Context final : public ReferenceCountable
{
public:
    const String& GetName() const { return m_name; }
    const Vector2i& GetDimensions() const { return m_dimensions; }

    /// Loads a document, hidden. The caller gets one reference, and the context holds another until it is closed.
    /// If the document or one of its style sheets is missing or broken, logs why and returns null.
    /// White space alone between two tags is dropped; `&#32;` stays.
    ElementDocument* LoadDocument(const String& path);
    /// As LoadDocument; the paths in it reach the file interface as they are.
    ElementDocument* LoadDocumentFromMemory(const String& rml);
    /// See ElementDocument::Close.
    void UnloadDocument(ElementDocument* document);
    void UnloadAllDocuments();
    int GetNumDocuments() const { return static_cast<int>(m_documents.size()); }
    /// From back to front; null when there is no such document.
    ElementDocument* GetDocument(int index) const;

    /// Fills data grids, lays out what has changed and finds what is under the mouse now. Returns true.
    bool Update();
    /// Draws the shown documents, and leaves the scissor test off. Returns true.
    bool Render();

    /// Null when the mouse is over no document.
    Element* GetHoverElement() const { return m_hover.empty() ? nullptr : m_hover.front().Get(); }
    /// The element that would receive a key, or null.
    Element* GetFocusElement() const;

    /// "keydown" and "keyup", with "key_identifier".
    bool ProcessKeyDown(Input::KeyIdentifier key, int modifiers);
    bool ProcessKeyUp(Input::KeyIdentifier key, int modifiers);
    /// "textinput", with the code point as "data".
    bool ProcessTextInput(word character);
    /// "mousemove". The position is in the context's pixels.
    void ProcessMouseMove(int x, int y, int modifiers);
    /// "mousedown", with "button": 0 is the left one, which also moves the focus.
    void ProcessMouseButtonDown(int button, int modifiers);
    /// "mouseup", with "button"; then "click", if the left button went down on the same element.
    void ProcessMouseButtonUp(int button, int modifiers);
    /// "mousescroll", with "wheel_delta" (notches, positive downwards). Unless that is stopped, the innermost element
    /// under the mouse that can scroll that way does so.
    bool ProcessMouseWheel(int delta, int modifiers);

private:
    friend class ElementDocument;
    friend Context* CreateContext(const String& name, const Vector2i& dimensions, RenderInterface* renderer);

    /// An element and its ancestors, innermost first.
    using Chain = std::vector<Reference<Element>>;

    Context(String name, Vector2i dimensions, RenderInterface& renderer);
    ~Context() override;

    ElementDocument* Load(const String& rml, const String& path);
    void FocusDocument(ElementDocument& document);
    /// Returns the element now under the mouse, if any.
    Reference<Element> UpdateHover();
    Dictionary MouseParameters(int modifiers) const;
    bool DispatchToFocus(const String& type, const Dictionary& parameters);

    String m_name;
    Vector2i m_dimensions;
    RenderInterface& m_renderer;
    std::vector<Reference<ElementDocument>> m_documents; ///< From back to front.
    std::optional<Vector2i> m_mouse;                     ///< Unknown until it first moves.
    Chain m_hover;
    Chain m_pressed;
    Reference<Element> m_focus;
    Reference<ElementDocument> m_focusDocument;
};

} // namespace Rocket::Core
