/*
 * Supplies a CreateEditor that yields null, so the game skips its editor work.
 */
#include "Game/EditorInterface.h"

std::unique_ptr<IEditor> CreateEditor(Rocket::Core::Context* /*context*/)
{
    return nullptr;
}
