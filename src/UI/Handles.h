#pragma once

#include <cstdint>
#include <memory>

// The user-interface library carries our objects as integers.

template <class T>
std::uintptr_t ReleaseToHandle(std::unique_ptr<T> object)
{
    return reinterpret_cast<std::uintptr_t>(object.release());
}

template <class T>
T* FromHandle(std::uintptr_t handle)
{
    return reinterpret_cast<T*>(handle); // NOLINT(performance-no-int-to-ptr)
}
