/*
 * Strips white space off a string in place.
 */
#include <Tarvel/Containers.h>

#include "Core/WhiteSpace.h"

geString& TrimLeft(geString& text)
{
    return text.erase(0, text.find_first_not_of(kWhiteSpace));
}

geString& TrimRight(geString& text)
{
    // npos + 1 wraps to 0, so blank text is erased whole.
    return text.erase(text.find_last_not_of(kWhiteSpace) + 1);
}

geString& Trim(geString& text)
{
    return TrimLeft(TrimRight(text));
}
