#pragma once

#include <Tarvel/Pimpl.h>
#include <Tarvel/Singleton.h>

struct SUpdateManagerData;

/// Something that runs once in every fixed step, before the world. Destroying it takes it off the manager's list.
class TARVEL_API CUpdateObserver
{
public:
    virtual ~CUpdateObserver();

    /// The step is in seconds.
    virtual void Update(float dt) = 0;
};

class TARVEL_API CUpdaterManager : public CSingleton<CUpdaterManager>, private SPimplSupport
{
public:
    CUpdaterManager();

    /// An observer that is registered twice is updated twice.
    void RegisterUpdateObserver(CUpdateObserver* observer);

    /// Updates the observers in the order of registration. One that registers meanwhile waits for the next step.
    void Update(float dt);

private:
    friend class CUpdateObserver;

    SUpdateManagerData& GetData() const;
};
