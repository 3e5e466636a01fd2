// Loads the level "level0" of the application root that it is given, and saves it again and again until it is killed.
// The entities of its layers "a" and "b" turn between 0 and 90 degrees from one save to the next, so that every file
// has two contents, and each save replaces one with the other. Prints "saved" after each save.
// Usage: save_in_loop ROOT [SAVES]

#include <Tarvel/Tarvel.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
constexpr std::uint64_t kHeapSize = std::uint64_t{64} << 20;
constexpr float kTurn = 90.0f;
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fputs("Give the application root\n", stderr);
        return EXIT_FAILURE;
    }
    const long saves = argc > 2 ? std::strtol(argv[2], nullptr, 10) : -1;
    Tarvel_Init(kHeapSize);
    CFilesystem::SetInstance(new CFilesystem(geString(argv[1]) + "\\bin\\host"));
    SetMessageBoxHandler([](const SMessageBox& box) {
        std::fprintf(stderr, "%s\n", box.text.c_str());
        std::exit(EXIT_FAILURE);
        return SMessageBox::EAnswer::Ok;
    });

    CWorld& world = *CWorld::GetInstance();
    world.Load("level0");
    for (long i = 0; i != saves; ++i)
    {
        for (const char* name : {"a", "b"})
        {
            for (const auto& entity : world.GetLayerByName(name)->GetEntities())
            {
                entity->SetAngle(i % 2 == 0 ? 0.0f : kTurn);
            }
        }
        if (!world.Save())
        {
            return EXIT_FAILURE;
        }
        std::puts("saved");
        std::fflush(stdout);
    }
    return EXIT_SUCCESS;
}
