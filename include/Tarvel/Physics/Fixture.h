#pragma once

#include <Tarvel/Export.h>

#include <box2d/b2_fixture.h>

class TARVEL_API IFixtureDef
{
};

class TARVEL_API IFixture
{
};

class TARVEL_API FixtureDef : public IFixtureDef
{
public:
    b2FixtureDef m_fixtureDef;
};

class TARVEL_API Fixture : public IFixture
{
public:
    /// Not owned; null while there is none.
    b2Fixture* m_fixture = nullptr;
};
