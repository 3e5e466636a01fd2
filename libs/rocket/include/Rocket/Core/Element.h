#pragma once

#include <Rocket/Core/Dictionary.h>
#include <Rocket/Core/Export.h>
#include <Rocket/Core/Reference.h>
#include <Rocket/Core/ReferenceCountable.h>
#include <Rocket/Core/String.h>
#include <Rocket/Core/Types.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Rocket::Core
{

class Element;
class ElementDocument;
class Event;
class EventListener;
enum class Change : std::uint8_t;

using ElementList = std::vector<Element*>;

/// A node of a document. Its parent holds a reference to it; to keep a pointer beyond its removal, add another.
class ROCKET_API Element : public ReferenceCountable
{
public:
    explicit Element(String tag);
    ~Element() override;

    /// In lower case; "#text" for text.
    const String& GetTagName() const { return m_tag; }
    String GetId() const { return GetAttribute<String>("id", ""); }

    /// Null when there is no such attribute.
    Variant* GetAttribute(const String& name) { return m_attributes.Get(name); }
    template <typename T>
    T GetAttribute(const String& name, const T& fallback) const
    {
        return m_attributes.Get<T>(name, fallback);
    }
    bool HasAttribute(const String& name) { return GetAttribute(name) != nullptr; }
    void SetAttribute(const String& name, const Variant& value);
    void RemoveAttribute(const String& name);

    /// Sets a style property, overriding the style sheets and the "style" attribute.
    void SetProperty(const String& name, const String& value);
    void SetPseudoClass(const String& name, bool active);
    bool IsPseudoClassSet(const String& name) const;

    /// Null for a document and for an element that has been removed.
    Element* GetParentNode() const { return m_parent; }
    /// Null when the element, or one of its ancestors, has been removed.
    ElementDocument* GetOwnerDocument();
    int GetNumChildren() const { return static_cast<int>(m_children.size()); }
    /// Null when there is no such child.
    Element* GetChild(int index) const;
    Element* GetFirstChild() const { return GetChild(0); }
    /// The first element with that id among this one and its descendants, or null.
    Element* GetElementById(const String& id);
    /// Appends the descendants with that tag, in document order.
    void GetElementsByTagName(ElementList& elements, const String& tag);

    /// Takes the child from its former parent, if any. It must not be this element or one of its ancestors.
    void AppendChild(Element* child) { InsertBefore(child, nullptr); }
    /// As AppendChild, but places it before `sibling` if that is a child.
    void InsertBefore(Element* child, Element* sibling);
    /// Returns false when it is no child of this element.
    bool RemoveChild(Element* child);
    /// Replaces the children. Broken markup is logged and leaves none.
    void SetInnerRML(const String& rml);

    /// The listener is not owned, and must be alive whenever the event occurs.
    void AddEventListener(const String& type, EventListener* listener, bool capture = false);
    void RemoveEventListener(const String& type, EventListener* listener, bool capture = false);
    /// Sends an event with this target along the ancestors that it has now. Returns false if a listener stopped it.
    bool DispatchEvent(const String& type, const Dictionary& parameters);

    /// Lets this element and its descendants do their deferred work: data grids fill their rows.
    void Update();
    /// Lays the document out now, if it has changed. Context::Update and Context::Render do so too. While the
    /// document is being rendered, it waits for the next frame.
    void UpdateLayout();

    /// Whether the last layout displayed the element, be it scrolled out of sight. If not, its measures are zero.
    bool IsVisible() const { return m_placement.visible; }
    /// The outer corner of the border, in the context's pixels.
    float GetAbsoluteLeft() const { return static_cast<float>(m_placement.corner.x); }
    float GetAbsoluteTop() const { return static_cast<float>(m_placement.corner.y); }
    /// The size inside the border.
    float GetClientWidth() const { return static_cast<float>(m_placement.clientSize.x); }
    float GetClientHeight() const { return static_cast<float>(m_placement.clientSize.y); }
    /// How many pixels of the content have been scrolled out at the top.
    float GetScrollTop() const { return static_cast<float>(m_scrollTop); }

protected:
    /// Called once the markup's attributes and children are in place.
    virtual void OnParsed() {}
    virtual void OnAttributeChange(const String& /*name*/) {}
    /// Called by Update. The context only updates a document that has changed or has called RequestUpdate.
    virtual void OnUpdate() {}
    /// The element's own action on an event that targets it; runs after its listeners.
    virtual void ProcessEvent(Event& /*event*/) {}

    void RequestUpdate();

private:
    friend class Context;
    friend class LayoutBox;
    friend class MarkupReader;

    struct Subscription;

    struct Placement
    {
        bool visible = false;
        Vector2i corner;
        Vector2i clientSize;
        int scrollRange = 0;
    };

    void Invalidate(Change change);
    void RunListeners(Event& event);
    /// Returns false when the element can't scroll that way.
    bool ScrollBy(int pixels);

    String m_tag;
    Dictionary m_attributes;
    Dictionary m_properties;
    StringList m_pseudoClasses;
    Element* m_parent = nullptr;
    std::vector<Reference<Element>> m_children;
    std::vector<std::shared_ptr<Subscription>> m_subscriptions;
    Placement m_placement;
    int m_scrollTop = 0;
};

} // namespace Rocket::Core
