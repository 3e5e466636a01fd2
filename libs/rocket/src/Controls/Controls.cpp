/*
 * Registers makers for the datagrid and input tags with the core library; each maker hands its new
 * element's first reference to the caller.
 */
#include "Controls/ElementDataGrid.h"
#include "Controls/ElementInput.h"
#include "Core/Library.h"

#include <Rocket/Controls/Controls.h>

namespace Rocket::Controls
{
namespace
{

template <typename T>
Core::Reference<Core::Element> Make()
{
    return Core::Reference<Core::Element>::Adopt(new T);
}

} // namespace

void Initialise()
{
    auto& makers = Core::Library::Get().elementMakers;
    makers["datagrid"] = Make<ElementDataGrid>;
    makers["input"] = Make<ElementInput>;
}

} // namespace Rocket::Controls
