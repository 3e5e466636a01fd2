/*
 * Changes a body's type, mass and rotation lock without handing Box2D a mass that it can't
 * simulate. Each method first makes sure that the world is not in a step. Calls that derive the
 * mass from the fixtures go through WithMassReset, which removes bad densities before and replaces
 * a zero mass after; SetMassData checks the mass it is given instead.
 */
#include <Tarvel/Physics/Body.h>

#include <Tarvel/Assert.h>

#include "Physics/Checks.h"

#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

namespace
{
// With no inertia, the body moves under forces but does not turn under torques.
const b2MassData kUnitMass{1.0f, {0.0f, 0.0f}, 0.0f};

/// To be called before Box2D derives a dynamic body's mass from its fixtures.
void DropUnusableDensities(b2Body& body)
{
    for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext())
    {
        const float density = fixture->GetDensity();
        // Adds no mass, so there is nothing to check.
        if (density == 0.0f)
        {
            continue;
        }
        const std::optional<b2MassData> mass = ComputeMass(*fixture->GetShape(), density);
        if (!TARVEL_CHECK(mass && IsUsable(*mass), "Invalid density for a shape of this size and place: %g", density))
        {
            fixture->SetDensity(0.0f);
        }
    }
}

/// Runs a Box2D call that resets the mass of a body, which has the given type afterwards.
template <class Call>
void WithMassReset(b2Body& body, b2BodyType type, Call call)
{
    // Tests the type that the body will have, because SetType derives the mass inside the call,
    // when GetType would still have given the old type here.
    if (type == b2_dynamicBody)
    {
        DropUnusableDensities(body);
    }
    call();
    if (type == b2_dynamicBody && body.GetMass() == 0.0f)
    {
        body.SetMassData(&kUnitMass);
    }
}
} // namespace

void Body::SetType(EBodyType2D type)
{
    if (CheckUnlocked(*m_body->GetWorld(), "change a body's type"))
    {
        const auto bodyType = static_cast<b2BodyType>(type);
        WithMassReset(*m_body, bodyType, [&] { m_body->SetType(bodyType); });
    }
}

void Body::SetMassData(IMassData* massData)
{
    // The type is tested first, so a body that isn't dynamic is left alone without a report.
    if (m_body->GetType() != b2_dynamicBody || !CheckUnlocked(*m_body->GetWorld(), "set a body's mass"))
    {
        return;
    }
    b2MassData mass = static_cast<MassData*>(massData)->m_massData;
    // Zero, negative and NaN masses become 1; an infinite one stays and fails the check below.
    mass.mass = mass.mass > 0.0f ? mass.mass : kUnitMass.mass;
    const bool usable = TARVEL_CHECK(IsUsable(mass), "Invalid mass %g with the inertia %g", mass.mass, mass.I);
    m_body->SetMassData(usable ? &mass : &kUnitMass);
}

void Body::ResetMassData()
{
    if (CheckUnlocked(*m_body->GetWorld(), "reset a body's mass"))
    {
        WithMassReset(*m_body, m_body->GetType(), [&] { m_body->ResetMassData(); });
    }
}

void Body::SetFixedRotation(bool fixed)
{
    // Box2D derives the mass anew when this flag changes, which also replaces one set through
    // SetMassData.
    if (CheckUnlocked(*m_body->GetWorld(), "fix a body's rotation"))
    {
        WithMassReset(*m_body, m_body->GetType(), [&] { m_body->SetFixedRotation(fixed); });
    }
}
