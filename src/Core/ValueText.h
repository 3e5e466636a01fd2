#pragma once

#include <Tarvel/Containers.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <string_view>

// The form that values have in XML attributes. It is a file format, so it depends neither on the locale nor on the
// XML library's own conversions. Text that doesn't convert leaves the value as it was; text after a value is ignored.

void ParseValue(std::string_view text, bool& value);
void ParseValue(std::string_view text, int& value);
void ParseValue(std::string_view text, std::uint64_t& value);
void ParseValue(std::string_view text, float& value);
void ParseValue(std::string_view text, double& value);
void ParseValue(std::string_view text, geString& value);

/// Any one character separates the components. Those before the first unreadable one are taken.
void ParseValue(std::string_view text, glm::vec2& value);
void ParseValue(std::string_view text, glm::vec3& value);

std::string FormatValue(bool value);
std::string FormatValue(int value);
std::string FormatValue(std::uint64_t value);
std::string FormatValue(float value);
std::string FormatValue(double value);
std::string FormatValue(const geString& value);
std::string FormatValue(const glm::vec2& value);
std::string FormatValue(const glm::vec3& value);
