#pragma once

#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Resources.h"

// A clean engine and device around each front-end test.
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override { Clean(); }
  void TearDown() override { Clean(); }
  static void Clean() {
    engine::Engine::Get().Reset();
    engine::Device::Get().Reset();
    engine::Resources::Clear();
  }
};
