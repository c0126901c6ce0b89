#include <gtest/gtest.h>

#include "engine/Engine.h"

TEST(SceneLifecycle, Placeholder) { Engine e; SUCCEED(); }
