#pragma once

#include <box2d/b2_body.h>
#include <box2d/b2_polygon_shape.h>
#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// Box2D aborts the process on input that it can't simulate. These checks keep such input from it.

/// Box2D multiplies several quantities together; beyond this magnitude its products overflow.
constexpr float kMaxPhysicsValue = 1e12f;

bool IsUsable(float value);
bool IsUsable(const glm::vec2& value);

/// The unusable values that one body has reported, by what they are, so that one that comes back unchanged, as from
/// game code that sets it in every step, is reported once. Another unusable value is news again, and so is the same
/// one after a usable value.
class CReportedValues
{
public:
    /// Whether the unusable value of `what` differs, bit for bit, from the last one reported.
    bool IsNews(const char* what, const glm::vec2& value);
    void Forget(const char* what);

private:
    struct SValue
    {
        std::string_view what;
        std::array<std::uint32_t, 2> bits{};
    };

    std::vector<SValue> m_values;
};

using ReportedValues = std::unique_ptr<CReportedValues>;

/// Each returns the value when it is usable. Otherwise it reports `what` and returns the neutral value. With a memory
/// of what was reported, which is made when first needed, a value that was reported already is not again.
float UsableOrZero(float value, const char* what, ReportedValues* reported = nullptr);
glm::vec2 UsableOrZero(const glm::vec2& value, const char* what, ReportedValues* reported = nullptr);
float NonNegativeOrZero(float value, const char* what, ReportedValues* reported = nullptr);

/// False, after a report, during the physics step.
bool CheckUnlocked(const b2World& world, const char* action);

/// Empty for a polygon without area.
std::optional<b2MassData> ComputeMass(const b2Shape& shape, float density);

/// Whether a dynamic body can have this mass and this inertia about its origin.
bool IsUsable(const b2MassData& mass);

/// Makes the polygon the convex hull of up to b2_maxPolygonVertices points; false when they enclose no area.
bool SetPolygon(b2PolygonShape& polygon, std::span<const glm::vec2> points);
