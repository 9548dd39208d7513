// Every test program runs with the application's hooks set, as the
// program does from the first step of its start-up.
#include <gtest/gtest.h>

#include "app/app_hooks.h"

namespace {
struct app_hooks_environment : ::testing::Environment {
    void SetUp() override { app_install_hooks(); }
};
::testing::Environment* const hooks_env = ::testing::AddGlobalTestEnvironment(new app_hooks_environment);
}  // namespace
