// A host that links neither the engine nor AngelScript: it opens the engine library that it is given, and creates a
// script engine through that library's handle.

#include <angelscript.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    void* library = argc == 2 ? dlopen(argv[1], RTLD_NOW | RTLD_LOCAL) : nullptr;
    void* symbol = library ? dlsym(library, "asCreateScriptEngine") : nullptr;
    if (!symbol)
    {
        std::fprintf(stderr, "%s\n", argc == 2 ? dlerror() : "Give the path of an engine library");
        return EXIT_FAILURE;
    }
    auto* engine =
        reinterpret_cast<decltype(&AS_NAMESPACE_QUALIFIER asCreateScriptEngine)>(symbol)(ANGELSCRIPT_VERSION);
    return engine && engine->ShutDownAndRelease() >= 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
