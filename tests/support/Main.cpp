#include "support/Process.h"

#include <gmock/gmock.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

// NOLINTBEGIN(bugprone-reserved-identifier)
// The leak checker reads the thread-local blocks that __tls_get_addr hands out, and Mesa's driver leaves it one whose
// bounds are garbage now and then: the checker's tracer then crashes at exit and fails a test that passed. Without
// following __tls_get_addr it still reads each thread's static block, which holds the engine's own thread_local data.
extern "C" [[gnu::visibility("default")]] const char* __asan_default_options()
{
    return "allocator_may_return_null=1:intercept_tls_get_addr=0";
}

extern "C" [[gnu::visibility("default")]] const char* __lsan_default_options()
{
    return "print_suppressions=0:suppressions='" TARVEL_LEAK_SUPPRESSIONS "'";
}
// NOLINTEND(bugprone-reserved-identifier)

namespace
{
/// The engine's singletons last as long as the process, so each test needs a process of its own. CTest starts them
/// that way; this does the same when the program is run by hand.
class COneProcessPerTest : public testing::EmptyTestEventListener
{
    void OnTestProgramStart(const testing::UnitTest& tests) override
    {
        if (tests.test_to_run_count() <= 1)
        {
            return;
        }
        int failed = 0;
        for (int s = 0; s < tests.total_test_suite_count(); ++s)
        {
            const testing::TestSuite& suite = *tests.GetTestSuite(s);
            for (int t = 0; t < suite.total_test_count(); ++t)
            {
                failed += suite.GetTestInfo(t)->should_run() && !RunAlone(*suite.GetTestInfo(t)) ? 1 : 0;
            }
        }
        std::printf("%d passed, %d failed\n", tests.test_to_run_count() - failed, failed);
        std::exit(failed == 0 ? EXIT_SUCCESS : EXIT_FAILURE);
    }

    static bool RunAlone(const testing::TestInfo& test)
    {
        const std::string name = std::string(test.test_suite_name()) + '.' + test.name();
        CProcess process({std::filesystem::read_symlink("/proc/self/exe"), "--gtest_filter=" + name});
        const bool passed = process.Wait() == 0;
        std::printf("%s%s %s\n", passed ? "" : process.GetOutput().c_str(), passed ? "passed" : "FAILED", name.c_str());
        return passed;
    }
};
} // namespace

int main(int argc, char** argv)
{
#ifdef TARVEL_GL_DRIVER
    // OpenGL unloads its driver when the last context goes, and then the leak checker can't name what the driver kept
    // for itself, nor match it to its suppression. Holding it keeps it loaded to the end.
    dlopen(TARVEL_GL_DRIVER, RTLD_LAZY | RTLD_NODELETE);
#endif

    // A test has no display unless it starts one, and makes no noise.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("ALSOFT_DRIVERS", "null", 1);
    setenv("LSAN_OPTIONS", __lsan_default_options(), 1);

    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new COneProcessPerTest);
    return RUN_ALL_TESTS();
}
