/*
 * Checks that a handle follows the life of its object. An object hands out handles that read it
 * until it is destroyed or withdraws them, and null from then on.
 */
#include <Tarvel/Handle.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
/// Its handle support is not its first base.
struct SFirstBase
{
    virtual ~SFirstBase() = default;
    int padding = 0;
};

// With the support behind another base, its address is not the object's, so a handle has to
// convert between the two.
class CTarget : public SFirstBase, public CHandleSupport<CTarget>
{
public:
    int value = 0;
};
} // namespace

TEST(HandleTest, ReadsNullOnceItsObjectIsGone)
{
    auto target = std::make_unique<CTarget>();
    const CHandle<CTarget> handle = target->GetHandle();
    EXPECT_EQ(handle.Get(), target.get());
    EXPECT_EQ(&handle->value, &target->value);
    EXPECT_TRUE(handle.IsValid());
    target.reset();
    EXPECT_FALSE(handle.Get());
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(handle, CHandle<CTarget>()) << "handles that read null are equal";
}

TEST(HandleTest, WithdrawnHandlesStayNullAfterTheObjectHandsOutNewOnes)
{
    CTarget target;
    const CHandle<CTarget> before = target.GetHandle();
    target.InvalidateHandle();
    EXPECT_FALSE(before.IsValid());
    // A withdrawn object hands out null handles until ResetHandle, and withdrawing it twice does
    // no harm.
    EXPECT_FALSE(target.GetHandle().IsValid());
    target.InvalidateHandle();

    target.ResetHandle();
    const CHandle<CTarget> after = target.GetHandle();
    EXPECT_EQ(after.Get(), &target);
    EXPECT_FALSE(before.IsValid());
    // ResetHandle by itself also withdraws the handles given out before.
    target.ResetHandle();
    EXPECT_FALSE(after.IsValid());
}

TEST(HandleTest, FollowTheirObjectNotItsValue)
{
    CTarget source;
    const CHandle<CTarget> toSource = source.GetHandle();
    // A copy gets handles of its own, and an assigned object keeps those it had.
    CTarget copy(source);
    EXPECT_EQ(copy.GetHandle().Get(), &copy);
    EXPECT_EQ(toSource.Get(), &source);

    CTarget assigned;
    const CHandle<CTarget> toAssigned = assigned.GetHandle();
    assigned = source;
    EXPECT_EQ(toAssigned.Get(), &assigned);
    EXPECT_EQ(toSource.Get(), &source);
    EXPECT_NE(toAssigned, toSource);
}
