#include <Tarvel/World.h>

#include <Tarvel/Assert.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace
{
/// What a coefficient is while the list has not given it.
constexpr float kUnread = std::numeric_limits<float>::quiet_NaN();

/// A coefficient is the pixels that one world unit covers on its screen axis. With fewer than this on an axis, a level
/// a thousand units wide is less than a pixel across: every place is drawn at the origin.
constexpr float kMinPixelsPerUnit = 1e-3f;

/// With more, places one unit apart are a thousand screens apart, and further out their pixels go beyond what a float
/// holds: the screen stays black.
constexpr float kMaxPixelsPerUnit = 1e6f;

bool IsFinite(const glm::vec3& value)
{
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
}

bool IsUnread(const glm::vec3& value)
{
    return std::isnan(value.x) && std::isnan(value.y) && std::isnan(value.z);
}

/// The largest coefficient of a screen axis.
float GetPixelsPerUnit(const glm::vec3& axis)
{
    return std::max({std::abs(axis.x), std::abs(axis.y), std::abs(axis.z)});
}

/// An axis of zeros is in scale: it can't be undone, which is reported as such.
bool IsToScale(const glm::vec3& axis)
{
    const float pixels = GetPixelsPerUnit(axis);
    return pixels == 0.0f || (pixels >= kMinPixelsPerUnit && pixels <= kMaxPixelsPerUnit);
}

/// Of the screen's x and y as functions of the world's x and y. Exact, since a product of two floats fits in a double:
/// it is 0 only when some screen point stands for a whole line of the world at one height, or for none of it.
double GetDeterminant(const glm::vec3& cx, const glm::vec3& cy)
{
    return static_cast<double>(cx.x) * cy.y - static_cast<double>(cx.y) * cy.x;
}

/// The single-precision solution eliminates the world's x with X.x. When that is at least as large as X.y and Y.x, it
/// is as accurate as the floats that it is given allow; with a smaller one, it subtracts large terms to find small
/// ones, and can lose every digit.
bool IsFloatOrderAccurate(const glm::vec3& cx, const glm::vec3& cy)
{
    return std::abs(cx.x) >= std::abs(cx.y) && std::abs(cx.x) >= std::abs(cy.x);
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
    if (IsFloatOrderAccurate(cx, cy))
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

std::array<glm::vec3, 2> CWorld::UnreadProjection()
{
    return {std::exchange(mXGridIsoCoefs, glm::vec3(kUnread)), std::exchange(mYGridIsoCoefs, glm::vec3(kUnread))};
}

void CWorld::CheckProjection(const std::array<glm::vec3, 2>& before)
{
    // A list without an axis leaves it as it was. One whose axis doesn't hold three finite numbers has given only those
    // before the first that isn't one.
    glm::vec3& cx = mXGridIsoCoefs;
    glm::vec3& cy = mYGridIsoCoefs;
    cx = IsUnread(cx) ? before[0] : cx;
    cy = IsUnread(cy) ? before[1] : cy;
    const char* fault = nullptr;
    if (!IsFinite(cx) || !IsFinite(cy))
    {
        fault = "has a coefficient that is not a finite number";
    }
    else if (!IsToScale(cx) || !IsToScale(cy))
    {
        fault = GetPixelsPerUnit(cx) > kMaxPixelsPerUnit || GetPixelsPerUnit(cy) > kMaxPixelsPerUnit
                    ? "takes one world unit to more than a million pixels"
                    : "takes a thousand world units to less than a pixel";
    }
    if (fault)
    {
        TARVEL_FAIL("The projection of the level %s (mXGridIsoCoefs %g,%g,%g, mYGridIsoCoefs %g,%g,%g) %s: it is "
                    "taken as zeros, and every point on the screen as the origin",
                    m_levelName.c_str(), cx.x, cx.y, cx.z, cy.x, cy.y, cy.z, fault);
        // Sprites would be drawn nowhere, and sounds heard from nowhere.
        cx = glm::vec3(0.0f);
        cy = glm::vec3(0.0f);
        return;
    }
    TARVEL_CHECK(IsProjectionInvertible(),
                 "The projection of the level %s (mXGridIsoCoefs %g,%g,%g, mYGridIsoCoefs %g,%g,%g) can't be undone: a "
                 "point on the screen is taken as the origin",
                 m_levelName.c_str(), cx.x, cx.y, cx.z, cy.x, cy.y, cy.z);
}
