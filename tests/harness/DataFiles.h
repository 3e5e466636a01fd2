#pragma once

#include <string>
#include <vector>

/// XML for data files. `components`, `entities` and `items` are XML themselves.
std::string EntityXml(const std::string& attributes, const std::string& components = {});
std::string ArchetypeXml(const std::string& name, const std::string& components, const std::string& attributes = {});
std::string LayerXml(const std::string& name, const std::string& entities = {}, const std::string& attributes = {});
std::string DatabaseXml(const std::string& name, const std::string& items);
std::string DatabaseListXml(const std::vector<std::string>& names);

/// Its projection keeps x and y, multiplied by the scale, and drops z.
std::string LayerListXml(const std::vector<std::string>& names, const std::string& scale = "1");
