#pragma once

#include <Rocket/Core/Element.h>
#include <Rocket/Core/Export.h>
#include <Rocket/Core/String.h>

#include <utility>

namespace Rocket::Core
{

/// A run of text. It takes its parent's style, and is never the target of input.
class ROCKET_API ElementText final : public Element
{
public:
    explicit ElementText(String text) : Element("#text"), m_text(std::move(text)) {}

    const String& GetText() const { return m_text; }

private:
    String m_text;
};

} // namespace Rocket::Core
