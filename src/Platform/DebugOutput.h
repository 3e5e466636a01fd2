#pragma once

namespace Platform
{
/// Whether anyone would see debugger output. Cheap enough to ask on every frame.
bool IsDebugOutputWanted();

void WriteDebugOutput(const char* text);
} // namespace Platform
