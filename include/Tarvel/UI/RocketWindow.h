#pragma once

#include <Tarvel/Containers.h>

#include <Rocket/Core.h>

#include <functional>
#include <list>

/// Hands each event that it hears to a function.
class TARVEL_API CRocketEventListener : public Rocket::Core::EventListener
{
public:
    using Handler = std::function<void(Rocket::Core::Event& event)>;

    explicit CRocketEventListener(Handler handler) : m_handler(std::move(handler)) {}

    void ProcessEvent(Rocket::Core::Event& event) override { m_handler(event); }

private:
    Handler m_handler;
};

/// The element of a document that has the window's id, which can be shown, hidden and given event handlers. Until
/// Init, and when the document has no such element, showing and hiding do nothing.
class TARVEL_API CRocketWindow
{
public:
    explicit CRocketWindow(geString id) : m_id(std::move(id)) {}
    CRocketWindow(const CRocketWindow&) = delete;
    CRocketWindow& operator=(const CRocketWindow&) = delete;
    /// Takes its handlers off the elements that are still there.
    virtual ~CRocketWindow();

    /// Finds the window's element, gives it the visibility set so far, and calls OnInit. An element that is missing is
    /// reported. The document must outlive the window; null leaves it without an element.
    virtual void Init(Rocket::Core::ElementDocument* document);

    /// Sets "display" to "block" or "none".
    void SetVisible(bool visible);
    bool IsVisible() const { return m_visible; }

    /// Brings the layout up to date now rather than at the next frame.
    void RefreshLayout();

    /// Runs the handler for that event at the element of the document that has that id; when there is none, that is
    /// reported and the handler never runs. Each element and event should have one handler; a second is reported,
    /// and both run. A window whose own element is missing adds no handler.
    void AddEventHandler(const char* elementId, const char* eventName, CRocketEventListener::Handler handler,
                         bool capture = false);

    const geString& GetId() const { return m_id; }

protected:
    /// Called by Init once the document is known.
    virtual void OnInit() {}

    /// Null before Init.
    Rocket::Core::ElementDocument* GetDocument() const { return m_document; }
    /// Null before Init, and when the document has no element with the window's id.
    Rocket::Core::Element* GetRoot() const { return m_root; }

private:
    struct SAttachment
    {
        Rocket::Core::Element* element; ///< Holds a reference.
        geString eventName;
        CRocketEventListener* listener;
        bool capture;
    };

    /// A list, since the elements keep the listeners' addresses.
    std::list<CRocketEventListener> m_listeners;
    std::vector<SAttachment> m_attachments;
    /// "element id::event name" of each handler.
    geVector<geString> m_handlerKeys;
    Rocket::Core::ElementDocument* m_document = nullptr;
    Rocket::Core::Element* m_root = nullptr;
    geString m_id;
    bool m_visible = true;
};
