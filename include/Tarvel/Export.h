#pragma once

/// Marks what the engine libraries export; everything else in them is hidden. On a class template it also makes the
/// engine and its host share the template's static members.
#define TARVEL_API __attribute__((visibility("default")))

/// Has the compiler check a printf-style format against its arguments. Positions count from 1.
#define TARVEL_PRINTF(formatPosition, firstArgument) __attribute__((format(printf, formatPosition, firstArgument)))
