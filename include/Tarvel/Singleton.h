#pragma once

#include <Tarvel/Assert.h>

/// Factory policy of a singleton that its first use creates.
template <class T>
struct TARVEL_API CDefaultFactory
{
    static T* Create() { return new T(); }
};

/// Factory policy of a singleton that exists only once it is installed.
struct TARVEL_API CNoDefaultConstructor
{
    static decltype(nullptr) Create() { return nullptr; }
};

/// Holds the one instance of T, which is installed from outside and lives until the process ends. Not thread-safe.
template <class T, class Factory = CDefaultFactory<T>>
class TARVEL_API CInterfaceSingleton
{
public:
    /// Reports, and returns null, when no instance is installed.
    static T* GetInstance()
    {
        if (!mInstance)
        {
            TARVEL_FAIL("Error: Instance for this singleton not set");
        }
        return mInstance;
    }

    /// Reports when an instance is installed already, and replaces it all the same, without destroying it.
    static T* SetInstance(T* instance)
    {
        CheckVacant();
        mInstance = instance;
        return instance;
    }

    /// Destroys the installed instance, if any, and installs the given one.
    static void ResetInstance(T* instance)
    {
        delete mInstance;
        mInstance = nullptr;
        SetInstance(instance);
    }

    /// Whether no instance is installed; reports when one is.
    static bool CheckVacant() { return TARVEL_CHECK(!mInstance, "Error: Instance for this singleton already set"); }

protected:
    static inline T* mInstance = nullptr;
};

/// A singleton that asks its factory policy for the instance while it has none.
template <class T, class Factory = CDefaultFactory<T>>
class TARVEL_API CSingleton : public CInterfaceSingleton<T, Factory>
{
public:
    static T* GetInstance()
    {
        T*& instance = CInterfaceSingleton<T, Factory>::mInstance;
        if (!instance)
        {
            instance = Factory::Create();
        }
        return instance;
    }
};
