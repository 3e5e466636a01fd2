#include <Rocket/Core/Context.h>
#include <Rocket/Core/ElementDocument.h>

namespace Rocket::Core
{

void ElementDocument::Show(int focusFlags)
{
    if (!m_context)
    {
        return;
    }
    m_shown = true;
    if ((focusFlags & FOCUS) != 0)
    {
        m_context->FocusDocument(*this);
    }
}

void ElementDocument::Close()
{
    if (m_context)
    {
        m_context->UnloadDocument(this);
    }
}

} // namespace Rocket::Core
