/*
 * Ties a window to one element of a Rocket document, found by id, and keeps its event handlers
 * attached until the window is destroyed. Init has to run before handlers are added, because their
 * elements are looked up in the document it stores.
 */
#include <Tarvel/UI/RocketWindow.h>

#include <Tarvel/Assert.h>

#include <algorithm>

using namespace Rocket::Core;

CRocketWindow::~CRocketWindow()
{
    for (const SAttachment& attachment : m_attachments)
    {
        // Rocket finds a listener by its event, address and phase, so these must equal what was
        // attached. The reference taken then keeps the element alive until here.
        attachment.element->RemoveEventListener(attachment.eventName.c_str(), attachment.listener, attachment.capture);
        attachment.element->RemoveReference();
    }
}

void CRocketWindow::Init(ElementDocument* document)
{
    m_document = document;
    m_root = document ? document->GetElementById(m_id.c_str()) : nullptr;
    if (document && !m_root)
    {
        TARVEL_FAIL("The document has no element with the id %s for its window", m_id.c_str());
    }
    SetVisible(m_visible);
    OnInit();
}

void CRocketWindow::SetVisible(bool visible)
{
    // Kept even without a root, so that a choice made before Init is applied when Init calls this
    // again.
    m_visible = visible;
    if (m_root)
    {
        m_root->SetProperty("display", visible ? "block" : "none");
    }
}

void CRocketWindow::RefreshLayout()
{
    if (m_root)
    {
        m_root->Update();
        m_root->UpdateLayout();
    }
}

void CRocketWindow::AddEventHandler(const char* elementId, const char* eventName, CRocketEventListener::Handler handler,
                                    bool capture)
{
    if (m_document && !m_root)
    {
        // Init has reported the window's missing element, and the window does nothing without it.
        return;
    }
    const geString key = geString(elementId) + "::" + eventName;
    if (std::ranges::find(m_handlerKeys, key) != m_handlerKeys.end())
    {
        TARVEL_FAIL("There already exists a handler for this event: %s for element %s", eventName, elementId);
    }
    // Rocket and the attachments keep this listener's address, so m_listeners must not move its
    // elements as it grows.
    CRocketEventListener& listener = m_listeners.emplace_back(std::move(handler));
    m_handlerKeys.push_back(key);

    Element* element = m_document ? m_document->GetElementById(elementId) : nullptr;
    if (!element)
    {
        TARVEL_FAIL("element with id %s doesn't exist", elementId);
        return;
    }
    element->AddEventListener(eventName, &listener, capture);
    element->AddReference();
    m_attachments.push_back({element, eventName, &listener, capture});
}
