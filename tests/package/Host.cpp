// A host built outside the engine's tree, as the README's minimal host with a component of its own. It plays the
// level of its data folder in a window until its entity has counted its steps and the start-up fade is over, checks
// that the entity's sprite is drawn, saves the level and closes. Any report fails it. With a path as its argument, it
// saves a picture of its window there first.

#include <Tarvel/Tarvel.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace
{
constexpr std::uint64_t kHeapSize = std::uint64_t{64} << 20;
constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr std::uint64_t kEntityId = 7;
constexpr std::uint64_t kStartFadeId = ~std::uint64_t{0};

/// Far longer than the second of fade and the few steps it waits for, on the slowest machine.
constexpr std::chrono::seconds kTimeout{60};

/// Counts the fixed steps that its entity has seen, up to a limit that data gives.
class CCounterComponent : public CComponent
{
    TARVEL_HEAP_CLASS(CCounterComponent, CComponent)

public:
    bool NeedUpdate() const { return m_count < m_limit; }
    void UpdatePrePhys(float /*dt*/) { ++m_count; }

    int m_limit = 0;
    int m_count = 0;

protected:
    void RegisterUpdaters() override
    {
        RegisterUpdater<&CCounterComponent::NeedUpdate, &CCounterComponent::UpdatePrePhys>(this);
    }
};

TARVEL_REGISTER(CCounterComponent)
{
    TARVEL_ATTRIBUTE(m_limit);
    TARVEL_ATTRIBUTE(m_count);
}

std::string ReadDataFile(const char* name)
{
    std::ifstream file(ToNativePath(CFilesystem::PathRelativeToData(name)));
    return {std::istreambuf_iterator<char>(file), {}};
}

bool HasCounted()
{
    const CEntity* entity = CEntitySystem::GetInstance()->GetEntity(kEntityId).Get();
    const auto* counter = entity ? entity->GetComponent<CCounterComponent>() : nullptr;
    return counter && counter->m_count == counter->m_limit;
}

sf::Image TakePicture(const sf::RenderWindow& window)
{
    sf::Texture picture;
    if (!picture.create(window.getSize().x, window.getSize().y))
    {
        return {};
    }
    picture.update(window);
    return picture.copyToImage();
}

/// Whether the crate, which stands at the origin and so at the middle of the window, is drawn.
bool ShowsTheCrate(const sf::Image& picture)
{
    const sf::Vector2u middle = picture.getSize() / 2U;
    return middle.x > 0 && picture.getPixel(middle.x, middle.y) != sf::Color::Black;
}

/// Empty when the host has done what it is for.
std::string Finish(const char* picturePath)
{
    const sf::Image picture = TakePicture(*CGame::GetInstance()->GetWindow());
    if (picturePath && !picture.saveToFile(picturePath))
    {
        return "the picture could not be saved";
    }
    if (!ShowsTheCrate(picture))
    {
        return "the level's crate is not drawn in the middle of the window";
    }
    if (!CWorld::GetInstance()->Save() ||
        ReadDataFile("world/level0/main_LD.xml").find(R"(m_count="4")") == std::string::npos)
    {
        return "the saved level lacks the component's count";
    }
    return {};
}
} // namespace

int main(int argc, char** argv)
{
    if (!IsDisplayAvailable())
    {
        std::fputs("The host needs a display (is DISPLAY set?)\n", stderr);
        return EXIT_FAILURE;
    }
    const char* picturePath = argc > 1 ? argv[1] : nullptr;

    Tarvel_Init(kHeapSize);
    SetMessageBoxHandler([](const SMessageBox& box) {
        std::fprintf(stderr, "%s\n", box.text.c_str());
        std::exit(EXIT_FAILURE);
        return SMessageBox::EAnswer::Ok;
    });
    CDatabaseCollection::GetInstance()->LoadAllDatabases();

    IGame* game = CreateGame(kWidth, kHeight, false);
    std::string failure = "the window closed before the level had run";
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    game->SetPostRenderCallback([&] {
        const bool done = HasCounted() && !CGame::GetInstance()->IsFadeRunning(kStartFadeId);
        if (done || std::chrono::steady_clock::now() > deadline)
        {
            failure = done ? Finish(picturePath) : "the entity did not count its steps, or the fade did not end";
            CGame::GetInstance()->GetWindow()->close();
        }
    });
    game->Run();
    if (!failure.empty())
    {
        std::fprintf(stderr, "%s\n", failure.c_str());
        return EXIT_FAILURE;
    }
    std::puts("The level ran and was saved with the host's component");
    return EXIT_SUCCESS;
}
