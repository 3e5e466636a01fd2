#pragma once

#include <string_view>

/// What the C library calls white space in the default locale.
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
