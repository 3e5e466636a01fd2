#include "Core/Files.h"
#include "Core/Library.h"
#include "Core/MarkupReader.h"
#include "Core/Text.h"
#include "Layout/Layout.h"

#include <algorithm>

namespace Rocket::Core
{

Context::Context(String name, Vector2i dimensions, RenderInterface& renderer)
    : m_name(std::move(name)), m_dimensions(dimensions), m_renderer(renderer)
{
}

Context::~Context()
{
    UnloadAllDocuments();
    std::erase_if(Library::Get().contexts, [this](const auto& entry) { return entry.second == this; });
}

ElementDocument* Context::LoadDocument(const String& path)
{
    const std::optional<std::string> rml = ReadFile(path.CString());
    return rml ? Load(MakeString(*rml), path) : nullptr;
}

ElementDocument* Context::LoadDocumentFromMemory(const String& rml)
{
    return Load(rml, "<memory>");
}

ElementDocument* Context::Load(const String& rml, const String& path)
{
    const auto document = Reference<ElementDocument>::Adopt(new ElementDocument);
    StyleSheet styles;
    if (!MarkupReader::ReadDocument(*document, styles, rml, path.CString()))
    {
        return nullptr;
    }
    document->m_context = this;
    document->m_layout = Layout::Create(*document, path.CString(), styles, m_dimensions, m_renderer);
    m_documents.push_back(document);
    document->AddReference();
    return document.Get();
}

void Context::UnloadDocument(ElementDocument* document)
{
    const auto found = std::ranges::find(m_documents, document, &Reference<ElementDocument>::Get);
    if (found == m_documents.end())
    {
        return;
    }
    const Reference<ElementDocument> closing = *found;
    m_documents.erase(found);
    closing->m_context = nullptr;
    closing->m_shown = false;
    closing->m_layout.reset();
}

void Context::UnloadAllDocuments()
{
    while (!m_documents.empty())
    {
        UnloadDocument(m_documents.back().Get());
    }
}

ElementDocument* Context::GetDocument(int index) const
{
    return index >= 0 && index < GetNumDocuments() ? m_documents[static_cast<std::size_t>(index)].Get() : nullptr;
}

bool Context::Update()
{
    for (const Reference<ElementDocument>& document : std::vector(m_documents))
    {
        if (std::exchange(document->m_updateRequested, false))
        {
            document->Update();
        }
        if (document->m_shown)
        {
            document->UpdateLayout();
        }
    }
    UpdateHover();
    return true;
}

bool Context::Render()
{
    for (const Reference<ElementDocument>& document : std::vector(m_documents))
    {
        if (document->m_shown)
        {
            std::shared_ptr(document->m_layout)->Render();
        }
    }
    return true;
}

void Context::FocusDocument(ElementDocument& document)
{
    std::stable_partition(m_documents.begin(), m_documents.end(),
                          [&](const auto& other) { return other.Get() != &document; });
    m_focusDocument = Reference(&document);
    m_focus = {};
}

Element* Context::GetFocusElement() const
{
    if (!m_focusDocument || !m_focusDocument->m_shown)
    {
        const auto front =
            std::find_if(m_documents.rbegin(), m_documents.rend(), [](const auto& other) { return other->m_shown; });
        return m_focusDocument && front != m_documents.rend() ? front->Get() : nullptr;
    }
    return m_focus && m_focus->GetOwnerDocument() == m_focusDocument.Get() ? m_focus.Get() : m_focusDocument.Get();
}

} // namespace Rocket::Core
