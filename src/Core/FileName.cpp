/*
 * Checks and compares file names that come from data. IsSameFileName and FoldFileName agree
 * because both fold through ToLowerAscii.
 */
#include "Core/FileName.h"

#include <Tarvel/Assert.h>

#include <algorithm>

namespace
{
char ToLowerAscii(char character)
{
    // Bytes outside A to Z pass unchanged whatever the locale, including those of UTF-8
    // characters.
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
}
} // namespace

bool CheckNamesFile(std::string_view name, std::string_view owner, std::string_view what)
{
    return TARVEL_CHECK(!name.empty(), "%.*s names no %.*s", static_cast<int>(owner.size()), owner.data(),
                        static_cast<int>(what.size()), what.data());
}

bool CheckFileName(std::string_view name, std::string_view reserved, const char* whose)
{
    using namespace std::string_view_literals;
    // The suffix on the set of separators keeps its NUL, at which a plain C string would end. The
    // reserved name is refused in any ASCII case.
    const bool usable = !name.empty() && name != ".."sv && !IsSameFileName(name, reserved) &&
                        name.find_first_of("/\\\0"sv) == std::string_view::npos;
    return TARVEL_CHECK(usable, "\"%.*s\" can't be the name of %s file", static_cast<int>(name.size()), name.data(),
                        whose);
}

bool IsSameFileName(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, {}, ToLowerAscii, ToLowerAscii);
}

std::string FoldFileName(std::string_view name)
{
    std::string folded(name);
    std::ranges::transform(folded, folded.begin(), ToLowerAscii);
    return folded;
}
