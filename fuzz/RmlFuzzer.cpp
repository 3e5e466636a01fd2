// Loads the input as a document of the user-interface library, shows it, and updates and renders it around a little
// input. Nothing is drawn; the library sees no files but its font, and a data source "data" of a few rows for every
// table.

#include <Rocket/Controls.h>
#include <Rocket/Controls/DataSource.h>
#include <Rocket/Core.h>

#include <cstdint>
#include <string>

namespace
{
using namespace Rocket::Core;

constexpr Vector2i kContextSize{400, 300};
constexpr int kRows = 3;

class CSilentSystem final : public SystemInterface
{
    float GetElapsedTime() override { return m_time += 0.1f; }
    bool LogMessage(Log::Type /*type*/, const String& /*message*/) override { return true; }

    float m_time = 0.0f;
};

class CNoFiles final : public FileInterface
{
    FileHandle Open(const String& /*path*/) override { return 0; }
    void Close(FileHandle /*file*/) override {}
    std::size_t Read(void* /*buffer*/, std::size_t /*size*/, FileHandle /*file*/) override { return 0; }
    bool Seek(FileHandle /*file*/, long /*offset*/, int /*origin*/) override { return false; }
    std::size_t Tell(FileHandle /*file*/) override { return 0; }
};

/// Hands out texture handles, so that text and images are laid out as they would be, and draws nothing.
class CNullRenderer final : public RenderInterface
{
    void RenderGeometry(Vertex* /*vertices*/, int /*vertexCount*/, int* /*indices*/, int /*indexCount*/,
                        TextureHandle /*texture*/, const Vector2f& /*translation*/) override
    {
    }
    void EnableScissorRegion(bool /*enable*/) override {}
    void SetScissorRegion(int /*x*/, int /*y*/, int /*width*/, int /*height*/) override {}

    bool LoadTexture(TextureHandle& texture, Vector2i& dimensions, const String& /*source*/) override
    {
        dimensions = {32, 16};
        texture = ++m_lastTexture;
        return true;
    }

    bool GenerateTexture(TextureHandle& texture, const byte* /*pixels*/, const Vector2i& /*dimensions*/) override
    {
        texture = ++m_lastTexture;
        return true;
    }

    TextureHandle m_lastTexture = 0;
};

/// Each field's markup names its column and row.
class CRows final : public Rocket::Controls::DataSource
{
public:
    CRows() : DataSource("data") {}

    void GetRow(StringList& row, const String& /*table*/, int rowIndex, const StringList& columns) override
    {
        for (const String& column : columns)
        {
            row.push_back(("<span>" + std::string(column.CString()) + std::to_string(rowIndex) + "</span>").c_str());
        }
    }

    int GetNumRows(const String& /*table*/) override { return kRows; }
};

/// The library, set up on first use; it lasts as long as the process.
Context& FuzzContext()
{
    static CSilentSystem system;
    static CNullRenderer renderer;
    static CNoFiles files;
    static CRows rows;
    static Context* const context = [] {
        SetSystemInterface(&system);
        SetRenderInterface(&renderer);
        Initialise();
        Rocket::Controls::Initialise();
        // Through the default file interface, before the one that has no files.
        FontDatabase::LoadFontFace(TARVEL_FONT);
        SetFileInterface(&files);
        return CreateContext("fuzz", kContextSize);
    }();
    return *context;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Context& context = FuzzContext();
    const auto* text = reinterpret_cast<const char*>(data);
    ElementDocument* document = context.LoadDocumentFromMemory(String(text, text + size));
    if (!document)
    {
        return 0;
    }
    document->Show();
    context.Update();
    context.Render();

    context.ProcessMouseMove(kContextSize.x / 2, kContextSize.y / 2, 0);
    context.ProcessMouseButtonDown(0, 0);
    context.ProcessMouseButtonUp(0, 0);
    context.ProcessMouseWheel(1, 0);
    context.ProcessKeyDown(Input::KI_DOWN, 0);
    context.ProcessTextInput('x');
    context.Update();
    context.Render();

    document->Close();
    document->RemoveReference();
    context.Update();
    return 0;
}
