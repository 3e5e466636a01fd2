#pragma once

#include <Tarvel/Components/Component.h>
#include <Tarvel/Physics/Body.h>
#include <Tarvel/Physics/CollisionShape2D.h>

#include <memory>
#include <optional>

class CReportedValues;

/// Gives its entity a Box2D body for as long as the entity is in the world. Settings made without a body wait for the
/// next one; forces without a body do nothing. A value that can't be simulated is reported and taken as 0.
class TARVEL_API CRigidBody2DComponent : public CComponent
{
    TARVEL_HEAP_CLASS(CRigidBody2DComponent, CComponent)

    CRigidBody2DComponent() = default;
    ~CRigidBody2DComponent() override;

    /// A copy would share the body and the shapes.
    CRigidBody2DComponent(const CRigidBody2DComponent&) = delete;
    CRigidBody2DComponent& operator=(const CRigidBody2DComponent&) = delete;

    void SetBodyType(EBodyType2D type);
    EBodyType2D GetBodyType() const { return static_cast<EBodyType2D>(m_bodyType); }

    /// Whether the mass comes from the shapes' densities, or from the three settings below.
    void SetUseFixtureMass(bool useFixtureMass);
    bool GetUseFixtureMass() const { return m_useFixtureMass; }

    /// Negative values count as 0.
    void SetMass(float mass);
    void SetInertia(float inertia);
    void SetMassCenter(const glm::vec2& center);

    /// With the mass from the shapes these are zero while there is no body, and the inertia is the body's about its
    /// centre of mass (Box2D's own is about the body's origin). Without it they are the values set above.
    float GetMass() const;
    float GetInertia() const;
    glm::vec2 GetMassCenter() const;

    void SetLinearDamping(float damping);
    void SetAngularDamping(float damping);
    void SetAllowSleep(bool allow);
    void SetFixedRotation(bool fixed);
    void SetBullet(bool bullet);
    void SetGravityScale(float scale);

    void SetAwake(bool awake);
    bool IsAwake() const;

    /// World units per second.
    void SetLinearVelocity(const glm::vec2& velocity);
    glm::vec2 GetLinearVelocity() const;

    /// Radians per second.
    void SetAngularVelocity(float velocity);
    float GetAngularVelocity() const;

    /// Points are in the world's frame.
    void ApplyForce(const glm::vec2& force, const glm::vec2& point, bool wake);
    void ApplyForceToCenter(const glm::vec2& force, bool wake);
    void ApplyTorque(float torque, bool wake);
    void ApplyLinearImpulse(const glm::vec2& impulse, const glm::vec2& point, bool wake);
    void ApplyAngularImpulse(float impulse, bool wake);

    /// A Body, whose Box2D body is null while there is none.
    IBody* GetBody() { return &m_body; }

    /// A change takes effect with the next body. Don't remove a shape while there is one.
    geVector<std::unique_ptr<CCollisionShape2D>>& GetCollisionShapes() { return m_collisionShapes; }

    void CreateBody();
    void ReleaseBody();

    /// Syncs entity and body after a step, position and angle each by itself: what the simulation changed goes to the
    /// entity, whose z becomes 0; what only game code changed goes to the body. Reported and refused during the step,
    /// when Box2D would drop the move.
    void ApplyWorldTransform();

protected:
    void OnAddToWorld() override;
    void OnRemoveFormWorld() override;

private:
    friend class CPhysicsWorld2D;

    b2MassData GetMassData() const;
    void ApplyOwnMass();
    void MakeEntityTransformUsable();

    Body m_body;
    glm::vec3 m_syncedPos{0.0f};
    float m_syncedAngle = 0.0f;

    int m_bodyType = 0;
    float m_mass = 0.0f;
    bool m_useFixtureMass = true;
    BodyDef m_bodyDef;
    MassData m_massData;
    geVector<std::unique_ptr<CCollisionShape2D>> m_collisionShapes;

    /// Where the physics world lists this component.
    std::optional<std::size_t> m_worldSlot;

    /// Made by the first value that can't be simulated.
    std::unique_ptr<CReportedValues> m_reportedValues;
};

/// Appends the entity of each solid fixture near the box whose mask bits meet the mask.
TARVEL_API void PhysGetBodiesInBox(geVector<CHandle<CEntity>>& entities, float left, float top, float width,
                                   float height, std::uint32_t mask);
