#pragma once

#include <Tarvel/DynamicObject.h>

#include <tinyxml2.h>

// Filling an object's SKeptXml as it is read, and applying it as it is written. All of these do nothing for an object
// that keeps nothing.

/// Replaces what was kept of that container, so that reading a text twice keeps its items once.
void KeepUnknownItems(IDynamicObject& owner, const char* containerName,
                      const std::vector<const tinyxml2::XMLElement*>& items);
void WriteUnknownItems(IDynamicObject& owner, const char* containerName, tinyxml2::XMLElement& list);

/// For an object that has just been read from the element, or written to it.
void KeepAssumedValues(IDynamicObject& object, const tinyxml2::XMLElement& element);
void RemoveAssumedValues(IDynamicObject& object, tinyxml2::XMLElement& element);
