#pragma once

#include <string>
#include <string_view>

/// Whether a name that data gives for a file names one. An empty one is reported as "<owner> names no <what>", and
/// nothing is to be opened for it: joined to a folder, it would name the folder, and the report would blame that.
bool CheckNamesFile(std::string_view name, std::string_view owner, std::string_view what);

/// Names from data files that the engine joins into paths, as "<folder>/<name>.xml", must each name a file of its own
/// in the folder: not empty, not "..", without a separator or a NUL, and not the reserved name of the folder's own
/// list. Reports any other, naming it as `whose` file it would be ("a layer's"), and returns whether it is usable.
bool CheckFileName(std::string_view name, std::string_view reserved, const char* whose);

/// Whether two names are one file on the system that the data comes from, which ignores the case of ASCII letters.
bool IsSameFileName(std::string_view a, std::string_view b);

/// The name with its ASCII capitals in lower case: two names are one file exactly when their folds are equal.
std::string FoldFileName(std::string_view name);
