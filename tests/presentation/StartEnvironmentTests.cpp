#include "platform/core/SLStartEnvironment.h"
#include "presentation/SLShellScript.h"

#include <gtest/gtest.h>

#include <cstdlib>

// In a Wayland session the app sets QT_QPA_PLATFORM=xcb for itself; the installer's xdg-open ran
// under XWayland with it. What the programs we start see is the environment we started with.
// (A program of its own: the start environment is captured once per process.)
TEST(SLStartEnvironment, ChildrenGetTheEnvironmentTheAppStartedWith) {
    ::setenv("STAGELUME_TEST_FROM_START", "kept", 1);
    ::unsetenv("QT_QPA_PLATFORM");
    SLStartEnvironment::capture();
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::setenv("STAGELUME_TEST_FROM_START", "changed later", 1);

    const SLScriptAnswer answer =
        SLShellScript::run("echo \"${QT_QPA_PLATFORM-unset} ${STAGELUME_TEST_FROM_START-unset}\"");
    ASSERT_FALSE(answer.failed());
    EXPECT_EQ(answer.value.display(), "unset kept");

    const QProcessEnvironment forQProcess = SLStartEnvironment::processEnvironment();
    EXPECT_FALSE(forQProcess.contains("QT_QPA_PLATFORM"));
    EXPECT_EQ(forQProcess.value("STAGELUME_TEST_FROM_START"), "kept");
    EXPECT_EQ(forQProcess.value("PATH"), QString::fromLocal8Bit(std::getenv("PATH")));
}
