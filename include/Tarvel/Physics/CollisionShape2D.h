#pragma once

#include <Tarvel/Physics/Fixture.h>
#include <Tarvel/Reflection.h>

class CRigidBody2DComponent;

/// One fixture of a rigid body. The derived classes give the geometry, in the body's frame; it is read only when the
/// fixture is created. Geometry that can't be simulated is reported and makes no fixture, and any other such value is
/// reported and taken as 0.
class TARVEL_API CCollisionShape2D : public IDynamicObject
{
    TARVEL_CLASS(CCollisionShape2D, IDynamicObject)

    CCollisionShape2D() = default;
    CCollisionShape2D(const CCollisionShape2D&) = delete;
    CCollisionShape2D& operator=(const CCollisionShape2D&) = delete;

    /// The owner calls these two while it has a body. During the physics step they are reported and refused, but for
    /// the release of the owner's whole body, which takes its fixtures along at the end of the step.
    virtual void CreateFixture();
    virtual void ReleaseFixture();

    void SetRigidBody(CRigidBody2DComponent* owner) { m_owner = owner; }
    IFixture* GetFixture() { return &m_fixture; }

    /// A trigger doesn't collide: it sends its entity trigger events.
    void SetTrigger(bool isTrigger);

    /// The fixture gets the low 16 bits. They have no say in collisions, which CShouldCollideEvent decides; only the
    /// mask has an effect, in area queries.
    void SetCategoryBits(int bits);
    void SetMaskBits(int bits);
    void SetGroupIndex(int index);

    void SetDensity(float density);
    void SetFriction(float friction);
    void SetRestitution(float restitution);

    /// Of this shape alone; zero while it has no fixture.
    float GetMass() const;
    float GetInertia() const;
    glm::vec2 GetMassCenter() const;

protected:
    /// Builds the Box2D shape from the parameters and points the definition at it, or at nothing.
    virtual void ApplyNodeWorldScale() {}

    /// Returns `valid`, after a report when that is false.
    bool CheckGeometry(bool valid) const;

    FixtureDef m_fixtureDef;

private:
    void ApplyFilter();
    void ResetContacts(void (b2Contact::*reset)());
    b2MassData GetMassData() const;

    bool m_isTrigger = false;
    int m_categoryBits = 1;
    int m_maskBits = 0xFFFF;
    int m_groupIndex = 0;
    float m_density = 0.0f;
    float m_friction = 0.2f;
    float m_restitution = 0.0f;
    Fixture m_fixture;
    CRigidBody2DComponent* m_owner = nullptr;
};
