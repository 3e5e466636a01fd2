#include "Core/Files.h"
#include "Core/Library.h"

#include <utility>

namespace Rocket::Core
{

Library& Library::Get()
{
    static Library& library = *new Library;
    return library;
}

void SetSystemInterface(SystemInterface* system)
{
    Library::Get().system = system;
}

SystemInterface* GetSystemInterface()
{
    return Library::Get().system;
}

void SetRenderInterface(RenderInterface* renderer)
{
    Library::Get().renderer = renderer;
}

RenderInterface* GetRenderInterface()
{
    return Library::Get().renderer;
}

void SetFileInterface(FileInterface* files)
{
    Library::Get().files = files;
}

FileInterface* GetFileInterface()
{
    FileInterface* files = Library::Get().files;
    return files ? files : &NativeFiles();
}

bool Initialise()
{
    std::unique_ptr<FontFaces>& fonts = Library::Get().fonts;
    if (!fonts)
    {
        fonts = FontFaces::Create();
    }
    return fonts != nullptr;
}

void Shutdown()
{
    for (const auto& [name, context] : std::exchange(Library::Get().contexts, {}))
    {
        context->UnloadAllDocuments();
    }
    Library::Get() = {};
}

Context* CreateContext(const String& name, const Vector2i& dimensions, RenderInterface* renderer)
{
    Library& library = Library::Get();
    renderer = renderer ? renderer : library.renderer;
    if (!renderer || library.contexts.contains(name))
    {
        Log::Message(Log::LT_ERROR, "Can't create the context %s: %s", name.CString(),
                     renderer ? "it exists already" : "there is no render interface");
        return nullptr;
    }
    return library.contexts[name] = new Context(name, dimensions, *renderer);
}

Context* GetContext(const String& name)
{
    const auto& contexts = Library::Get().contexts;
    const auto found = contexts.find(name);
    return found == contexts.end() ? nullptr : found->second;
}

DecoratorInstancer* Factory::RegisterDecoratorInstancer(const String& name, DecoratorInstancer* instancer)
{
    Library::Get().decoratorInstancers[name] = Reference(instancer);
    return instancer;
}

bool FontDatabase::LoadFontFace(const String& path)
{
    FontFaces* fonts = Library::Get().fonts.get();
    if (!fonts)
    {
        Log::Message(Log::LT_ERROR, "Can't load the font %s before Initialise", path.CString());
    }
    return fonts && fonts->Load(path.CString());
}

void ReferenceCountable::RemoveReference()
{
    if (--m_references == 0)
    {
        OnReferenceDeactivate();
    }
}

void ReferenceCountable::OnReferenceDeactivate()
{
    delete this;
}

} // namespace Rocket::Core
