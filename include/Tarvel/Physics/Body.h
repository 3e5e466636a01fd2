#pragma once

#include <Tarvel/Export.h>

#include <box2d/b2_body.h>
#include <glm/vec2.hpp>

// Thin wrappers, each around one Box2D value or pointer. They own no Box2D object.

/// The values are those of Box2D's body types, and what data files store.
enum class EBodyType2D : int
{
    Static = 0,
    Kinematic = 1,
    Dynamic = 2
};

class TARVEL_API IMassData
{
public:
    virtual void SetMass(float mass) = 0;
    virtual void SetInetia(float inertia) = 0;
    virtual void SetCenter(glm::vec2 center) = 0;

protected:
    ~IMassData() = default;
};

class TARVEL_API IBodyDef
{
public:
    virtual void SetType(EBodyType2D type) = 0;
    virtual void SetLinearDamping(float damping) = 0;
    virtual void SetAngularDamping(float damping) = 0;
    virtual void SetAllowSleep(bool allow) = 0;
    virtual void SetFixedRotation(bool fixed) = 0;
    virtual void SetBullet(bool bullet) = 0;
    virtual void SetGravityScale(float scale) = 0;

protected:
    ~IBodyDef() = default;
};

class TARVEL_API IBody
{
public:
    virtual void SetType(EBodyType2D type) = 0;

    /// The argument must be a MassData.
    virtual void SetMassData(IMassData* massData) = 0;

    /// Derives the mass from the fixtures' densities.
    virtual void ResetMassData() = 0;

    virtual void SetLinearDamping(float damping) = 0;
    virtual void SetAngularDamping(float damping) = 0;
    virtual void SetSleepingAllowed(bool allow) = 0;
    virtual void SetFixedRotation(bool fixed) = 0;
    virtual void SetBullet(bool bullet) = 0;
    virtual void SetGravityScale(float scale) = 0;

protected:
    ~IBody() = default;
};

class TARVEL_API MassData final : public IMassData
{
public:
    void SetMass(float mass) override { m_massData.mass = mass; }
    void SetInetia(float inertia) override { m_massData.I = inertia; }
    void SetCenter(glm::vec2 center) override { m_massData.center.Set(center.x, center.y); }

    b2MassData m_massData{0.0f, {0.0f, 0.0f}, 0.0f};
};

class TARVEL_API BodyDef final : public IBodyDef
{
public:
    void SetType(EBodyType2D type) override { m_bodyDef.type = static_cast<b2BodyType>(type); }
    void SetLinearDamping(float damping) override { m_bodyDef.linearDamping = damping; }
    void SetAngularDamping(float damping) override { m_bodyDef.angularDamping = damping; }
    void SetAllowSleep(bool allow) override { m_bodyDef.allowSleep = allow; }
    void SetFixedRotation(bool fixed) override { m_bodyDef.fixedRotation = fixed; }
    void SetBullet(bool bullet) override { m_bodyDef.bullet = bullet; }
    void SetGravityScale(float scale) override { m_bodyDef.gravityScale = scale; }

    b2BodyDef m_bodyDef;
};

/// Forwards to a body, which must be set. A dynamic body that would have no mass gets the mass 1: Box2D lets a
/// massless one pass through walls. Whatever changes the type or the mass during the physics step is reported and
/// refused.
class TARVEL_API Body final : public IBody
{
public:
    void SetType(EBodyType2D type) override;
    void SetMassData(IMassData* massData) override;
    void ResetMassData() override;
    void SetLinearDamping(float damping) override { m_body->SetLinearDamping(damping); }
    void SetAngularDamping(float damping) override { m_body->SetAngularDamping(damping); }
    void SetSleepingAllowed(bool allow) override { m_body->SetSleepingAllowed(allow); }
    void SetFixedRotation(bool fixed) override;
    void SetBullet(bool bullet) override { m_body->SetBullet(bullet); }
    void SetGravityScale(float scale) override { m_body->SetGravityScale(scale); }

    b2Body* m_body = nullptr;
};
