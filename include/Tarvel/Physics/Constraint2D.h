#pragma once

#include <Tarvel/Export.h>

class b2Joint;
struct b2JointDef;
class CRigidBody2DComponent;

/// The base of a game's joints between two rigid bodies: a derived class supplies the definition. The joint goes when
/// the constraint or either body does. Creating or releasing one during the physics step is reported and refused.
class TARVEL_API CConstraint2D
{
public:
    CConstraint2D() = default;
    virtual ~CConstraint2D();

    /// A copy has the settings, and no joint until CreateJoint is called on it.
    CConstraint2D(const CConstraint2D& other);
    CConstraint2D& operator=(const CConstraint2D& other);

    /// Does nothing when there is a joint, or no definition. A definition that lacks two bodies is reported.
    void CreateJoint();
    void ReleaseJoint();
    b2Joint* GetJoint() const { return m_joint; }

    CRigidBody2DComponent* GetOwnerBody() const { return m_ownerBody; }
    CRigidBody2DComponent* GetOtherBody() const { return m_otherBody; }
    bool GetCollideConnected() const { return m_collideConnected; }

    /// A change of either rebuilds the joint.
    void SetOtherBody(CRigidBody2DComponent* body);
    void SetCollideConnected(bool collide);

    /// A constraint that depends on this one, and is rebuilt around it. It is not owned.
    CConstraint2D* GetAttachedConstraint() const { return m_attachedConstraint; }
    void SetAttachedConstraint(CConstraint2D* constraint) { m_attachedConstraint = constraint; }

protected:
    /// Asked anew for each joint; null for none.
    virtual b2JointDef* GetJointDef() { return nullptr; }

    /// Fills in the settings of this class; the bodies and anchors are the derived class's business.
    void InitializeJointDef(b2JointDef* definition) const;

    void RecreateJoint();

    CRigidBody2DComponent* m_ownerBody = nullptr;

private:
    friend class CPhysicsWorld2D;

    b2Joint* m_joint = nullptr;
    CRigidBody2DComponent* m_otherBody = nullptr;
    bool m_collideConnected = false;
    CConstraint2D* m_attachedConstraint = nullptr;
};
