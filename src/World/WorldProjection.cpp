#include <Tarvel/World.h>

#include <Tarvel/Assert.h>

#include <cmath>
#include <limits>

namespace
{
bool IsFinite(const glm::vec3& value)
{
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
}

/// Of the screen's x and y as functions of the world's x and y. Exact, since a product of two floats fits in a double:
/// it is 0 only when some screen point stands for a whole line of the world at one height, or for none of it.
double GetDeterminant(const glm::vec3& cx, const glm::vec3& cy)
{
    return static_cast<double>(cx.x) * cy.y - static_cast<double>(cx.y) * cy.x;
}

/// What a screen point converts to when no single world point at that height projects onto it.
glm::vec3 GetNeutralPoint(float z)
{
    return {0.0f, 0.0f, std::isfinite(z) ? z : 0.0f};
}

/// False for NaN too.
bool FitsInFloat(double value)
{
    return std::abs(value) <= std::numeric_limits<float>::max();
}
} // namespace

glm::vec2 CWorld::ThreeDToIso(const glm::vec3& position, float scale) const
{
    const auto combine = [&](const glm::vec3& c) { return c.x * position.x + c.y * position.y + c.z * position.z; };
    return glm::vec2(combine(mXGridIsoCoefs), combine(mYGridIsoCoefs)) * scale;
}

bool CWorld::IsProjectionInvertible() const
{
    return IsFinite(mXGridIsoCoefs) && IsFinite(mYGridIsoCoefs) &&
           GetDeterminant(mXGridIsoCoefs, mYGridIsoCoefs) != 0.0;
}

glm::vec3 CWorld::IsoToThreeD(const glm::vec2& point, float z, float scale) const
{
    if (!IsProjectionInvertible())
    {
        return GetNeutralPoint(z);
    }
    const glm::vec3& cx = mXGridIsoCoefs;
    const glm::vec3& cy = mYGridIsoCoefs;
    const glm::vec2 q = point / scale;
    if (cx.x != 0.0f)
    {
        // Single precision, in this order, is what levels have been placed with.
        const float y = (q.y - cy.x * q.x / cx.x + cy.x * cx.z * z / cx.x - cy.z * z) / (cy.y - cy.x * cx.y / cx.x);
        const float x = (q.x - cx.y * y - cx.z * z) / cx.x;
        if (std::isfinite(x) && std::isfinite(y))
        {
            return {x, y, z};
        }
    }
    // Cramer's rule, whose one division is by the determinant.
    const double u = static_cast<double>(q.x) - static_cast<double>(cx.z) * z;
    const double v = static_cast<double>(q.y) - static_cast<double>(cy.z) * z;
    const double determinant = GetDeterminant(cx, cy);
    const double x = (u * cy.y - v * cx.y) / determinant;
    const double y = (v * cx.x - u * cy.x) / determinant;
    if (!FitsInFloat(x) || !FitsInFloat(y) || !std::isfinite(z))
    {
        return GetNeutralPoint(z);
    }
    return {static_cast<float>(x), static_cast<float>(y), z};
}

void CWorld::CheckProjection()
{
    const glm::vec3 cx = mXGridIsoCoefs;
    const glm::vec3 cy = mYGridIsoCoefs;
    if (TARVEL_CHECK(IsProjectionInvertible(),
                     "The projection of the level %s (mXGridIsoCoefs %g,%g,%g, mYGridIsoCoefs %g,%g,%g) can't be "
                     "undone: a point on the screen is taken as the origin",
                     m_levelName.c_str(), cx.x, cx.y, cx.z, cy.x, cy.y, cy.z))
    {
        return;
    }
    // Sprites would be drawn nowhere, and sounds heard from nowhere.
    if (!IsFinite(cx) || !IsFinite(cy))
    {
        mXGridIsoCoefs = glm::vec3(0.0f);
        mYGridIsoCoefs = glm::vec3(0.0f);
    }
}
